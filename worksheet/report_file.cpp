#include "worksheet/report_file.h"

#include "text/whole_file.h"

namespace worksheet {

text::FileResultFlag write_report_file(const text::Text& name, const text::Pieces& pieces)
{
    return text::write_pieces_as_file(name, pieces);
}

}
