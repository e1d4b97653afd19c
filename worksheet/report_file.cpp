/*
 * Writes a report by replacing its file whole.
 */
#include "worksheet/report_file.h"

#include "files/file_replacement.h"

namespace worksheet {

text::FileResultFlag write_report_file(const files::Folder& folder, const text::Text& name, const text::Pieces& pieces)
{
    // Ignored, since no earlier report is kept under another name.
    text::Text kept_as;
    return files::replace_whole_file(folder, name, pieces, files::EarlierFile::Replaced, kept_as);
}

}
