/*
 * Lets a run find an input whose name on disk is in Windows-1252. The path is resolved first,
 * falling back only for command table names, and the reader then gets both the name asked for and
 * the path found.
 */
#include "update/legacy_spelling.h"

#include "files/file_layer.h"
#include "files/whole_file.h"
#include "text/utf8.h"
#include "text/windows_1252.h"
#include "update/command_table.h"

namespace update {

namespace {

// A name that the system cannot spell (on Windows, one that is not UTF-8)
// leads to nothing, so there the fallback never finds a file.
bool exists(const files::Folder& folder, const text::Text& name)
{
    return files::file_layer().kind_of(folder, name) != files::FileKind::Absent;
}

}

text::Text windows_1252_spelling(const text::Text& utf8_name)
{
    text::Text result;
    result.reserve(utf8_name.size());
    for (std::size_t at = 0; at < utf8_name.size();) {
        const auto start = at;
        // Moves at past what it examined, even when no character is found; the loop relies on that
        // to end, and the append copies exactly those bytes. For é, C3 A9 becomes E9.
        const auto character = text::next_utf8_character(utf8_name, at);
        const auto byte = character ? text::windows_1252_byte(*character) : std::nullopt;
        if (byte)
            result += *byte;
        else
            result.append(utf8_name, start, at - start);
    }
    return result;
}

text::Text resolved_input_path(const files::Folder& folder, const text::Text& name)
{
    if (is_command_table_input(name) && !exists(folder, name)) {
        auto legacy = windows_1252_spelling(name);
        // The legacy path is returned only if it exists, so a missing file keeps its own name.
        if (legacy != name && exists(folder, legacy))
            return legacy;
    }
    return name;
}

files::ReadResult read_run_input(const files::Folder& folder, const text::Text& name, text::InputText& text)
{
    return files::read_input_text(folder, name, resolved_input_path(folder, name), text);
}

}
