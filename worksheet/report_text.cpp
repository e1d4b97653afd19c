#include "worksheet/report_text.h"

#include "update/update_run.h"

namespace worksheet {

ReportText::Own ReportText::keep(std::string_view bytes)
{
    const Own own { static_cast<std::uint32_t>(m_own.size()), static_cast<std::uint32_t>(bytes.size()) };
    m_own += bytes;
    return own;
}

void ReportText::add_line(Own start, std::string_view file_line)
{
    m_lines.push_back({ start, file_line });
    m_total_size += start.size + file_line.size() + 2;
}

std::string_view ReportText::piece(std::size_t index) const
{
    const auto& line = m_lines[index / 3];
    switch (index % 3) {
    case 0:
        return std::string_view(m_own).substr(line.start.offset, line.start.size);
    case 1:
        return line.file_line;
    default:
        return "\r\n";
    }
}

std::string ReportText::changed_source() const
{
    return update::changed_input();
}

}
