#include "window/work_folder.h"

#include "text/utf8_path.h"

#include <filesystem>
#include <system_error>

namespace ui {

std::optional<std::string> change_to_work_folder(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The name is UTF-8, as both faces give it, on every system.
    auto folder = text::path_from_utf8(path);
    const auto status = fs::status(folder, error);
    if (error || !fs::exists(status))
        return "cannot open the folder " + path + ": "
            + (error ? error.message() : std::string("No such file or directory"));
    if (!fs::is_directory(status)) {
        folder = folder.parent_path();
        if (folder.empty())
            return std::nullopt;
    }
    fs::current_path(folder, error);
    if (error)
        return "cannot open the folder " + text::utf8_from_path(folder) + ": " + error.message();
    return std::nullopt;
}

}
