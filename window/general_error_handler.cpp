#include "window/general_error_handler.h"

#include "text/error_box.h"
#include "text/range_failure.h"
#include "update/progress_indicator.h"

#include <exception>
#include <string>

namespace ui {

namespace {

void report(const std::string& message)
{
    update::show_in_progress(false);
    text::show_error(message);
}

}

void run_with_general_error_handler(const std::function<void()>& command)
{
    try {
        command();
    } catch (const text::RangeFailure& failure) {
        report(failure.what());
    } catch (const std::exception& failure) {
        report(std::string("Unexpected error / Erreur inattendue : ") + failure.what());
    } catch (...) {
        report("Unexpected error / Erreur inattendue");
    }
}

}
