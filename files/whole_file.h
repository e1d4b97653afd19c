#pragma once

#include "files/folder.h"
#include "text/input_text.h"
#include "text/pieces.h"
#include "text/text.h"

#include <cstdint>
#include <string_view>

namespace files {

// The most that one whole-file read delivers: ten million and ten bytes.
inline constexpr std::int64_t TAILLE_MAX_LECTURE = 10000010;

// Reads the whole file, in the current folder, into text. Every failure is shown in an error box and
// gives FAILURE. A file that cannot be opened or read, a file larger than
// TAILLE_MAX_LECTURE, a file holding a NUL byte and a regular file whose
// size, modification time or identity changed while it was read leave
// text unchanged; a failed close after a good read keeps the text
// delivered.
text::FileResultFlag LECTURE_FICHIER(const text::Text& name, text::Text& text);

// The same read, opening path in the folder but naming shown_name in every
// message: used where the file on disk is spelt differently from the name
// the user knows.
text::FileResultFlag read_whole_file(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::Text& text);

// What a read found, for a caller that says more after a failure.
struct ReadResult {
    text::FileResultFlag flag = text::SUCCESS;
    // The file was opened and read, then refused for what it holds (more
    // than TAILLE_MAX_LECTURE bytes, or a NUL byte) or because it changed
    // while it was read: the refusal's message has already said what is
    // wrong.
    bool content_refused = false;
};

// read_whole_file, telling a refusal of the contents from a failure to open,
// read or close.
ReadResult read_whole_file_telling_why(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::Text& text);

// The same read into an input text: the same checks, messages and results.
ReadResult read_input_text(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::InputText& text);

// Writes text up to its first NUL byte as the whole file of that name, in
// the current folder, replacing an earlier file only once the new one is complete (see
// replace_whole_file). Every failure is shown in an error box and gives
// FAILURE; whatever stood under the name is then as it was, except on a
// device or a pipe, which is written directly and keeps what was written.
text::FileResultFlag ECRITURE_FICHIER(const text::Text& name, std::string_view text);

// The same for a text given as pieces, none of which holds a NUL byte, in
// the folder, written where they lie rather than copied together first: the same file,
// the same messages and the same flag as ECRITURE_FICHIER of their
// concatenation.
text::FileResultFlag write_pieces_as_file(const Folder& folder, const text::Text& name, const text::Pieces& pieces);

// The same, keeping an earlier file whose bytes differ from the pieces
// under the name followed by ".bak", in place of an older one; kept_as
// becomes that name, or empty when nothing was kept. A failure to keep it
// replaces nothing.
text::FileResultFlag write_pieces_keeping_earlier(
    const Folder& folder, const text::Text& name, const text::Pieces& pieces, text::Text& kept_as);

}
