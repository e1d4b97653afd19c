#include "worksheet/report_file.h"

#include "text/file_replacement.h"

namespace worksheet {

text::FileResultFlag write_report_file(const text::Text& name, const text::Pieces& pieces)
{
    text::Text kept_as;
    return text::replace_whole_file(name, pieces, text::EarlierFile::Replaced, kept_as);
}

}
