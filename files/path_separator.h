#pragma once

namespace files {

// Whether a byte of a name parts its folders: on Windows either slash.
constexpr bool is_path_separator(char character)
{
#ifdef _WIN32
    return character == '/' || character == '\\';
#else
    return character == '/';
#endif
}

}
