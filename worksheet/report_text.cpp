/*
 * Presents the report as a flat run of numbered pieces, three to a line, each found from its
 * number alone.
 */
#include "worksheet/report_text.h"


namespace worksheet {

ReportText::Own ReportText::keep(std::string_view bytes)
{
    // The offset is the size of m_own before the append, so this entry has to be made first.
    m_kept.push_back({ static_cast<std::uint32_t>(m_own.size()), static_cast<std::uint32_t>(bytes.size()) });
    m_own += bytes;
    return { static_cast<std::uint32_t>(m_kept.size() - 1) };
}

void ReportText::add_line(Own start, std::string_view file_line)
{
    m_lines.push_back({ file_line.data(), static_cast<std::uint32_t>(file_line.size()), start });
    m_total_size += m_kept[start.kept].size + file_line.size() + 2;
}

std::string_view ReportText::piece(std::size_t index) const
{
    const auto& line = m_lines[index / 3];
    switch (index % 3) {
    case 0: {
        const auto kept = m_kept[line.start.kept];
        return std::string_view(m_own).substr(kept.offset, kept.size);
    }
    case 1:
        return { line.file_bytes, line.file_size };
    default:
        return "\r\n";
    }
}

}
