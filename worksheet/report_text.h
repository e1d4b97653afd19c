#pragma once

#include "text/pieces.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace worksheet {

// The report as lines, each written as its own few bytes (a heading, a
// line number, a percent) followed by a line of the run's files where it
// lies, then CR LF: the lines of the files are never copied.
class ReportText final : public text::Pieces {
public:
    // Bytes kept by the report itself, to begin any number of lines: a
    // handle, so that a line takes sixteen bytes, its report's largest
    // table then the smaller.
    struct Own {
        std::uint32_t kept = 0;
    };

    Own keep(std::string_view bytes);

    // Room for this many more lines, taken at once: the report's largest
    // table then never has two copies while it grows.
    void reserve_more_lines(std::size_t lines) { m_lines.reserve(m_lines.size() + lines); }

    // A line: own bytes, then a line of the files, which must outlive the
    // report.
    void add_line(Own start, std::string_view file_line = {});
    void add_line(std::string_view own_bytes) { add_line(keep(own_bytes)); }

    std::size_t count() const override { return 3 * m_lines.size(); }
    std::string_view piece(std::size_t index) const override;
    std::size_t total_size() const override { return m_total_size; }

private:
    struct Kept {
        std::uint32_t offset;
        std::uint32_t size;
    };
    struct Line {
        const char* file_bytes;
        std::uint32_t file_size; // a line of a file holds at most ten million bytes
        Own start;
    };

    std::string m_own;
    std::vector<Kept> m_kept;
    std::vector<Line> m_lines;
    std::size_t m_total_size = 0;
};

}
