#include "files/output_target.h"
#include "files/path_separator.h"

namespace files {

namespace {

// Where a link's content leads, seen from the folder that holds the link.
std::string led_to(const std::string& link, const std::string& content)
{
    if (!content.empty() && is_path_separator(content.front()))
        return content;
    const auto folder = folder_of(link);
    return folder == "." ? content : folder + "/" + content;
}

}

std::string folder_of(const std::string& path)
{
    auto end = path.size();
    while (end > 0 && !is_path_separator(path[end - 1]))
        --end;
    if (end == 0)
        return ".";
    // The separators before the last part, but the root's own.
    while (end > 1 && is_path_separator(path[end - 2]))
        --end;
    return end == 1 ? path.substr(0, 1) : path.substr(0, end - 1);
}

OutputTarget output_target(FileLayer& layer, const Folder& folder, const std::string& name)
{
    // As many links as the system itself follows in one name.
    constexpr int MOST_LINKS = 40;
    OutputTarget target { name, std::nullopt };
    for (int link = 0; link <= MOST_LINKS; ++link) {
        // Its link leads to the descriptor's file, which is not where
        // this process writes through it.
        if (const auto number = layer.own_descriptor_named(target.path)) {
            target.descriptor = number;
            return target;
        }
        const auto content = layer.link_content(folder, target.path);
        if (!content || !*content)
            return target;
        target.path = led_to(target.path, **content);
    }
    return target;
}

}
