/*
 * Runs a command and turns what it throws into a message: a range failure's own text, or one made
 * by text::unexpected_failure. The caller then continues normally.
 */
#include "window/general_error_handler.h"

#include "text/range_failure.h"
#include "text/unexpected_failure.h"

#include <exception>
#include <string>

namespace ui {

namespace {

void report(const update::RunHooks& face, const std::string& message)
{
    // Turned off first, so it is already off when the error box opens.
    face.show_in_progress(false);
    face.show_error(message);
}

}

void run_with_general_error_handler(const update::RunHooks& face, const std::function<void()>& command)
{
    try {
        command();
    } catch (const text::RangeFailure& failure) {
        report(face, failure.what());
    } catch (const std::exception& failure) {
        report(face, text::unexpected_failure(failure));
    } catch (...) {
        report(face, text::unexpected_failure());
    }
}

}
