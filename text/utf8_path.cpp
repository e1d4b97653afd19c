#include "text/utf8_path.h"

#ifdef _WIN32
#include "text/utf16.h"
#include "text/utf8.h"
#endif

namespace text {

std::filesystem::path path_from_utf8(const std::string& name)
{
#ifdef _WIN32
    // The standard library would throw on bytes that are not UTF-8. Such a
    // name names no file here (the file layer opens none), so it only has
    // to stay apart from every other name and keep its folders: each byte
    // that is not UTF-8 becomes a lone surrogate, which no UTF-8 gives.
    std::u16string units;
    for (std::size_t at = 0; at < name.size();) {
        const auto start = at;
        const auto code = next_utf8_character(name, at);
        if (code)
            append_utf16(units, *code);
        else
            units += static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(name[start]));
    }
    return std::wstring(units.begin(), units.end());
#else
    return std::u8string(name.begin(), name.end());
#endif
}

std::string utf8_from_path(const std::filesystem::path& path)
{
#ifdef _WIN32
    // A lone surrogate, which no UTF-8 spells, would make the standard
    // library throw.
    const auto& wide = path.native();
    return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
#else
    return path.native();
#endif
}

}
