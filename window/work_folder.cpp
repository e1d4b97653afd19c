/*
 * Opens the folder a path leads to, and later opens it again by its absolute name. Errors come
 * back as message text, and no value means success. The caller's folder is assigned only in the
 * last step, so each earlier return leaves it untouched.
 */
#include "window/work_folder.h"

#include "files/file_layer.h"
#include "text/utf8_path.h"

#include <filesystem>
#include <system_error>

namespace ui {

std::optional<std::string> open_work_folder(const std::string& path, files::Folder& opened)
{
    namespace fs = std::filesystem;
    std::error_code error;
    // The name is UTF-8, as both faces give it, on every system.
    auto folder = text::path_from_utf8(path);
    const auto status = fs::status(folder, error);
    // A missing path can come back as a status without an error code, so existence is tested too
    // and the message is supplied here.
    if (error || !fs::exists(status))
        return "cannot open the folder " + path + ": "
            + (error ? error.message() : std::string("No such file or directory"));
    if (!fs::is_directory(status)) {
        folder = folder.parent_path();
        if (folder.empty())
            return std::nullopt;
    }
    auto entered = files::file_layer().open_folder(files::Folder(), text::utf8_from_path(folder));
    if (!entered)
        return "cannot open the folder " + text::utf8_from_path(folder) + ": "
            + std::error_code(static_cast<int>(entered.error().code), std::system_category()).message();
    opened = std::move(*entered);
    return std::nullopt;
}

files::Folder work_folder_now(const files::Folder& held)
{
    if (held.is_current())
        return held;
    auto again = files::file_layer().open_folder(files::Folder(), held.absolute_name());
    return again ? std::move(*again) : held;
}

}
