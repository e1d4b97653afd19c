/*
 * Moves both callbacks into the core's setters on construction; destruction empties them in the
 * reverse order.
 */
#include "window/face_hooks.h"

#include <utility>

namespace ui {

FaceHooks::FaceHooks(text::ErrorBox box, update::ProgressIndicator indicator)
{
    text::set_error_box(std::move(box));
    update::set_progress_indicator(std::move(indicator));
}

FaceHooks::~FaceHooks()
{
    update::set_progress_indicator({});
    text::set_error_box({});
}

}
