/*
 * Builds a random name beside a path by cutting the last component to leave room for a ten-byte
 * ending, stepping back where the cut would split a UTF-8 character.
 */
#include "files/temporary_name.h"

#include "files/path_separator.h"

#include <random>

namespace files {

namespace {

std::string random_characters()
{
    static constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // The bounds are inclusive and sizeof counts the closing NUL, so 63 - 2 = 61 is the last
    // index.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof ALPHABET - 2);
    std::string characters(6, ' ');
    for (auto& character : characters)
        character = ALPHABET[pick(source)];
    return characters;
}

bool continues_a_character(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

}

std::string temporary_name_for(const std::string& path)
{
    const std::string ending = ".tmp" + random_characters();
    auto start = path.size();
    while (start > 0 && !is_path_separator(path[start - 1]))
        --start;
    auto end = path.size();
    if (end - start + ending.size() > NAME_LIMIT) {
        end = start + NAME_LIMIT - ending.size();
        // path[end] is the first byte dropped: while it continues a character, the cut would leave
        // that character's first byte behind.
        while (end > start && continues_a_character(path[end]))
            --end;
    }
    return path.substr(0, end) + ending;
}

}
