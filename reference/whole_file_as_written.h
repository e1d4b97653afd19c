#pragma once

#include "files/folder.h"
#include "text/pieces.h"
#include "text/text.h"

#include <string_view>

namespace reference {

// The whole-file routines as written, over the file layer's reads and its
// safe replacement; the program reads its inputs with read_input_text and
// writes with write_pieces_keeping_earlier (files/whole_file.h).

// Reads the whole file, in the current folder, into text. Every failure is
// shown in an error box and gives FAILURE. A file that cannot be opened or
// read, a file larger than TAILLE_MAX_LECTURE, a file holding a NUL byte
// and a regular file whose size, modification time or identity changed
// while it was read leave text unchanged; a failed close after a good read
// keeps the text delivered.
text::FileResultFlag LECTURE_FICHIER(const text::Text& name, text::Text& text);

// The same read, opening path in the folder but naming shown_name in every
// message.
text::FileResultFlag read_whole_file(
    const files::Folder& folder, const text::Text& shown_name, const text::Text& path, text::Text& text);

// Writes text up to its first NUL byte as the whole file of that name, in
// the current folder, replacing an earlier file only once the new one is
// complete (see replace_whole_file). Every failure is shown in an error box
// and gives FAILURE; whatever stood under the name is then as it was,
// except on a device or a pipe, which is written directly and keeps what
// was written.
text::FileResultFlag ECRITURE_FICHIER(const text::Text& name, std::string_view text);

// The same for a text given as pieces, none of which holds a NUL byte, in
// the folder, written where they lie rather than copied together first: the
// same file, the same messages and the same flag as ECRITURE_FICHIER of
// their concatenation.
text::FileResultFlag write_pieces_as_file(const files::Folder& folder, const text::Text& name, const text::Pieces& pieces);

}
