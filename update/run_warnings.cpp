#include "update/run_warnings.h"

namespace update {

namespace {

std::string counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}

std::vector<std::string> warning_lines(const RunSummary& summary)
{
    std::vector<std::string> lines;
    if (summary.unused_old_wordings > 0)
        lines.push_back(counted(summary.unused_old_wordings, "wording", "wordings")
            + " of the old file matched no wording of the skeleton; "
              "their translations are not in the new file");
    if (summary.conflicting_duplicates > 0)
        lines.push_back(counted(summary.conflicting_duplicates, "wording occurs", "wordings occur")
            + " more than once in the old file with different translations; "
              "the new file has the one the lookup found");
    if (summary.unpaired_last_wording)
        lines.push_back("the skeleton has an odd number of lines; its last wording has no "
                        "translation line and is not in the new file");
    if (summary.bare_line_feed)
        lines.push_back("the skeleton holds a line feed without a carriage return before it; "
                        "such a file is read as fewer, longer lines");
    if (summary.skeleton_bom)
        lines.push_back("the skeleton begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
                        "part of the first wording, which then matches no old wording");
    if (summary.old_bom)
        lines.push_back("the old file begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
                        "part of the first wording, which then matches no skeleton wording");
    using Mixed = RunSummary::MixedEncodings;
    if (summary.mixed_encodings == Mixed::SkeletonUtf8)
        lines.push_back("the skeleton is in UTF-8 and the old file holds bytes that are not; "
                        "the new file mixes the two encodings");
    if (summary.mixed_encodings == Mixed::OldUtf8)
        lines.push_back("the old file is in UTF-8 and the skeleton holds bytes that are not; "
                        "the new file mixes the two encodings");
    if (summary.skeleton_both_spellings)
        lines.push_back("the skeleton is present under both spellings of its name, UTF-8 and "
                        "Windows-1252; the UTF-8 one is read");
    if (summary.old_both_spellings)
        lines.push_back("the old file is present under both spellings of its name, UTF-8 and "
                        "Windows-1252; the UTF-8 one is read");
    return lines;
}

}
