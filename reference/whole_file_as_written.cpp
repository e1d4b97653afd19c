/*
 * Passes whole-file reads and writes on to the file layer and returns only a success flag. The two
 * routines that take just a name use a default Folder, and the others take the folder from the
 * caller.
 */
#include "reference/whole_file_as_written.h"

#include "files/file_replacement.h"
#include "files/whole_file.h"

namespace reference {

text::FileResultFlag LECTURE_FICHIER(const text::Text& name, text::Text& text)
{
    return read_whole_file(files::Folder(), name, name, text);
}

text::FileResultFlag read_whole_file(
    const files::Folder& folder, const text::Text& shown_name, const text::Text& path, text::Text& text)
{
    return files::read_whole_file_telling_why(folder, shown_name, path, text).flag;
}

namespace {

// A text as the one piece it is.
class OnePiece final : public text::Pieces {
public:
    explicit OnePiece(std::string_view text)
        : m_text(text)
    {
    }
    std::size_t count() const override { return 1; }
    std::string_view piece(std::size_t) const override { return m_text; }
    std::size_t total_size() const override { return m_text.size(); }

private:
    // Not owned: the text must outlive this object.
    std::string_view m_text;
};

}

text::FileResultFlag ECRITURE_FICHIER(const text::Text& name, std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps the whole text.
    return write_pieces_as_file(files::Folder(), name, OnePiece(text.substr(0, text.find('\0'))));
}

text::FileResultFlag write_pieces_as_file(const files::Folder& folder, const text::Text& name, const text::Pieces& pieces)
{
    // The call needs somewhere to put this name, but callers here are not told it.
    text::Text kept_as;
    return files::replace_whole_file(folder, name, pieces, files::EarlierFile::Replaced, kept_as);
}

}
