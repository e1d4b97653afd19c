// Prints the suggestions for every wording that an update left to
// translate, for measuring their quality:
//   print_suggestions NEW_FILE OLD_FILE [AT_MOST]
// One line per suggestion, best first: the new file's line number of the
// wording, the percent and the old file's line number of the suggested
// wording, separated by tabs. Both files are pair files (wording line,
// translation line); the old wordings with a translation are the candidates.
#include "suggestions/similar_wordings.h"
#include "text/blanks.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {


bool read_file(const char* name, std::string& bytes)
{
    std::ifstream file(name, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad() && file.is_open();
}

// The lines, without their LF and a CR before it; the unpaired last line
// that a final line end leaves is dropped.
std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        auto line = text.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: print_suggestions NEW_FILE OLD_FILE [AT_MOST]\n";
        return 2;
    }
    std::string new_text, old_text;
    if (!read_file(argv[1], new_text) || !read_file(argv[2], old_text)) {
        std::cerr << "print_suggestions: cannot read the files\n";
        return 1;
    }
    const std::size_t at_most = argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 3;
    const auto new_lines = lines_of(new_text);
    const auto old_lines = lines_of(old_text);

    std::vector<std::string_view> candidates;
    std::vector<std::size_t> candidate_line;
    for (std::size_t k = 0; k + 1 < old_lines.size(); k += 2)
        if (!text::without_blanks(old_lines[k + 1]).empty()) {
            candidates.push_back(text::without_blanks(old_lines[k]));
            candidate_line.push_back(k + 1);
        }
    std::vector<std::string_view> to_translate;
    std::vector<std::size_t> wording_line;
    for (std::size_t k = 0; k + 1 < new_lines.size(); k += 2)
        if (new_lines[k + 1].empty() && !text::without_blanks(new_lines[k]).empty()) {
            to_translate.push_back(text::without_blanks(new_lines[k]));
            wording_line.push_back(k + 1);
        }

    const suggestions::SimilarWordings index(candidates);
    const auto found = index.most_similar_each(to_translate, at_most);
    for (std::size_t w = 0; w < found.size(); ++w)
        for (const auto& suggestion : found[w].best)
            std::cout << wording_line[w] << '\t' << suggestion.percent << '\t'
                      << candidate_line[suggestion.candidate] << '\n';
    return std::cout.flush() ? 0 : 1;
}
