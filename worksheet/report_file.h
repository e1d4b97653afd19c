#pragma once

#include "text/pieces.h"
#include "text/text.h"

namespace worksheet {

// Writes the report's pieces as the whole file of that name, replacing an
// earlier one; shows every failure itself.
text::FileResultFlag write_report_file(const text::Text& name, const text::Pieces& pieces);

}
