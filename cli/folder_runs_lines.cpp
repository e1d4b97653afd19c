/*
 * Gathers what two streams are given into one list of pieces and replays it later. Both buffers
 * append to that shared list, so its order alone records how the streams alternated.
 */
#include "cli/folder_runs_lines.h"

namespace cli {

FolderLines::FolderLines()
    : m_out_keeper(m_pieces, false)
    , m_err_keeper(m_pieces, true)
    , m_out(&m_out_keeper)
    , m_err(&m_err_keeper)
{
}

void FolderLines::print(std::ostream& out, std::ostream& err) const
{
    for (const auto& piece : m_pieces) {
        auto& stream = piece.to_err ? err : out;
        stream << piece.bytes;
        stream.flush();
    }
}

std::string& FolderLines::Keeper::piece()
{
    // Successive writes to one stream join the last piece: out, out, err makes two pieces, not
    // three.
    if (m_pieces.empty() || m_pieces.back().to_err != m_to_err)
        m_pieces.push_back({ m_to_err, {} });
    return m_pieces.back().bytes;
}

FolderLines::Keeper::int_type FolderLines::Keeper::overflow(int_type byte)
{
    if (!traits_type::eq_int_type(byte, traits_type::eof()))
        piece() += traits_type::to_char_type(byte);
    // An eof result would tell the stream that the write failed.
    return traits_type::not_eof(byte);
}

std::streamsize FolderLines::Keeper::xsputn(const char* bytes, std::streamsize count)
{
    piece().append(bytes, static_cast<std::size_t>(count));
    return count;
}

}
