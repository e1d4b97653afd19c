#include "files/near_name.h"

#include "text/utf8.h"
#include "text/utf8_path.h"

#include <filesystem>

namespace files {

namespace {

// The name with its slips undone: ASCII letters in lower case, ç and Ç in
// UTF-8 or as their Windows-1252 bytes (E7, C7) as c.
std::string folded(std::string_view name)
{
    std::string result;
    result.reserve(name.size());
    for (std::size_t k = 0; k < name.size(); ++k) {
        const auto byte = static_cast<unsigned char>(name[k]);
        if (byte == 0xC3 && k + 1 < name.size()
            && (static_cast<unsigned char>(name[k + 1]) == 0xA7 || static_cast<unsigned char>(name[k + 1]) == 0x87)) {
            result += 'c';
            ++k;
        } else if (byte == 0xE7 || byte == 0xC7) {
            result += 'c';
        } else if (byte >= 'A' && byte <= 'Z') {
            result += static_cast<char>(byte - 'A' + 'a');
        } else {
            result += static_cast<char>(byte);
        }
    }
    return result;
}

// A name as the messages show it, in UTF-8: a name copied from a Windows
// machine holds its ç as the byte E7, which is shown as ç; a byte of
// Windows-1252 with no Latin-1 match as '?'.
std::string shown(const std::string& name)
{
    if (text::is_valid_utf8(name))
        return name;
    std::string result;
    for (const auto character : name) {
        const auto byte = static_cast<unsigned char>(character);
        if (byte < 0x80) {
            result += character;
        } else if (byte < 0xA0) {
            result += '?';
        } else {
            result += static_cast<char>(0xC0 | (byte >> 6));
            result += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return result;
}

}

bool near_names(std::string_view a, std::string_view b)
{
    return a != b && folded(a) == folded(b);
}

std::optional<std::string> near_name_beside(const Folder& in, const std::string& name)
{
    const auto path = text::path_from_utf8(in.joined(name));
    const auto wanted = text::utf8_from_path(path.filename());
    auto folder = path.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code error;
    for (std::filesystem::directory_iterator entries(folder, error), end; !error && entries != end;
         entries.increment(error)) {
        const auto found = text::utf8_from_path(entries->path().filename());
        if (near_names(found, wanted))
            return found;
    }
    return std::nullopt;
}

std::string near_name_hint(const Folder& in, const std::string& name)
{
    const auto found = near_name_beside(in, name);
    if (!found)
        return {};
    const auto near = shown(*found);
    const auto expected = text::utf8_from_path(text::path_from_utf8(name).filename());
    // Spelt in another encoding, it would read as the name itself.
    if (near == expected)
        return {};
    return " — a file named " + near + " is in the folder: rename it to " + expected + " / un fichier nommé " + near
        + " est dans le dossier : renommez-le " + expected;
}

}
