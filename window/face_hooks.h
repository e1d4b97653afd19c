#pragma once

#include "text/error_box.h"
#include "update/progress_indicator.h"

namespace ui {

// While a window lives, the core's messages are its boxes and its
// in-progress indicator is the window's label; after, the defaults again.
class FaceHooks {
public:
    FaceHooks(text::ErrorBox box, update::ProgressIndicator indicator);
    ~FaceHooks();
    FaceHooks(const FaceHooks&) = delete;
    FaceHooks& operator=(const FaceHooks&) = delete;
};

}
