#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace cli {

// The lines of one folder's runs, kept while other folders' runs go on and
// printed later all together: what went to out and what went to err, in
// the order it was written, so that where both streams reach one terminal
// the folder reads as it would have had it printed at once.
class FolderLines {
public:
    FolderLines();
    FolderLines(const FolderLines&) = delete;
    FolderLines& operator=(const FolderLines&) = delete;

    std::ostream& out() { return m_out; }
    std::ostream& err() { return m_err; }

    // Writes everything kept to the two streams, piece by piece as it came,
    // each piece flushed before the next goes to the other stream.
    void print(std::ostream& out, std::ostream& err) const;

private:
    struct Piece {
        bool to_err;
        std::string bytes;
    };

    class Keeper : public std::streambuf {
    public:
        Keeper(std::vector<Piece>& pieces, bool to_err)
            : m_pieces(pieces)
            , m_to_err(to_err)
        {
        }

    protected:
        int_type overflow(int_type byte) override;
        std::streamsize xsputn(const char* bytes, std::streamsize count) override;

    private:
        std::string& piece();

        std::vector<Piece>& m_pieces;
        bool m_to_err;
    };

    std::vector<Piece> m_pieces;
    Keeper m_out_keeper;
    Keeper m_err_keeper;
    std::ostream m_out;
    std::ostream m_err;
};

}
