#include "worksheet/report_after_run.h"

#include "text/error_box.h"
#include "update/update_run.h"
#include "worksheet/report_contents.h"
#include "worksheet/report_file.h"

namespace worksheet {

text::FileResultFlag write_report_after_run(const text::Text& name)
{
    auto& summary = update::last_run_summary;
    summary.report_name.clear();
    if (!summary.written)
        return text::SUCCESS;
    if (write_report_file(name, report_of_last_run()) != text::SUCCESS) {
        text::show_error("The report could not be written / Le rapport n'a pas pu être écrit : " + name);
        return text::FAILURE;
    }
    summary.report_name = name;
    return text::SUCCESS;
}

}
