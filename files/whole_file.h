#pragma once

#include "files/folder.h"
#include "text/input_text.h"
#include "text/pieces.h"
#include "text/text.h"

#include <cstdint>

namespace files {

// The most that one whole-file read delivers: ten million and ten bytes.
inline constexpr std::int64_t TAILLE_MAX_LECTURE = 10000010;

// What a read found, for a caller that says more after a failure.
struct ReadResult {
    text::FileResultFlag flag = text::SUCCESS;
    // The file was opened and read, then refused for what it holds (more
    // than TAILLE_MAX_LECTURE bytes, or a NUL byte) or because it changed
    // while it was read: the refusal's message has already said what is
    // wrong.
    bool content_refused = false;
};

// Reads the whole file path, in the folder, into text, naming shown_name in
// every message (the file on disk may be spelt differently from the name
// the user knows). Every failure is shown in an error box and gives
// FAILURE. A file that cannot be opened or read, a file larger than
// TAILLE_MAX_LECTURE, a file holding a NUL byte and a regular file whose
// size, modification time or identity changed while it was read leave
// text unchanged; a failed close after a good read keeps the text
// delivered. The result tells a refusal of the contents from a failure to
// open, read or close. (LECTURE_FICHIER, the read as written, is kept
// with the other reference forms in reference/.)
ReadResult read_whole_file_telling_why(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::Text& text);

// The same read into an input text: the same checks, messages and results.
ReadResult read_input_text(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::InputText& text);

// Writes the pieces, none of which holds a NUL byte, as the whole file of
// that name in the folder, written where they lie rather than copied
// together first, replacing an earlier file only once the new one is
// complete (see replace_whole_file), and keeping an earlier file whose
// bytes differ from the pieces under the name followed by ".bak", in place
// of an older one; kept_as becomes that name, or empty when nothing was
// kept. A failure to keep it replaces nothing. Every failure is shown in an
// error box and gives FAILURE. (ECRITURE_FICHIER, the write as written,
// is kept with the other reference forms in reference/.)
text::FileResultFlag write_pieces_keeping_earlier(
    const Folder& folder, const text::Text& name, const text::Pieces& pieces, text::Text& kept_as);

}
