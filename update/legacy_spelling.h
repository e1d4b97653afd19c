#pragma once

#include "files/whole_file.h"
#include "text/text.h"

namespace update {

// A UTF-8 name spelt in Windows-1252, as files copied from a Windows machine
// are named: each character of that code page becomes its one byte.
// Anything else (a character it lacks, a byte that starts no UTF-8
// character) is kept as it is.
text::Text windows_1252_spelling(const text::Text& utf8_name);

// The file that is read for an input name of the run, in the folder: the
// name itself, or for a name of the command table that does not exist on
// disk while its Windows-1252 spelling does, that spelling.
text::Text resolved_input_path(const files::Folder& folder, const text::Text& name);

// Reads an input file of the run, in the folder. A name of the command
// table that does not exist on disk, while its Windows-1252 spelling does,
// is read under that spelling; messages always show name.
files::ReadResult read_run_input(const files::Folder& folder, const text::Text& name, text::InputText& text);

}
