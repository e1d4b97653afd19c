#pragma once

#include "files/folder.h"
#include "text/pieces.h"
#include "text/text.h"

namespace worksheet {

// Writes the report's pieces as the whole file of that name, in the
// folder, as the new
// file is written: into a temporary file beside it that takes the name only
// once complete, so that a report that cannot be written leaves an earlier
// one as it was. An earlier report is replaced, not kept: it told of an
// earlier run. Shows every failure itself.
text::FileResultFlag write_report_file(const files::Folder& folder, const text::Text& name, const text::Pieces& pieces);

}
