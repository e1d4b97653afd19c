#include "update/legacy_spelling.h"

#include "files/file_layer.h"
#include "files/whole_file.h"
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
    for (std::size_t i = 0; i < utf8_name.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8_name[i]);
        if ((lead == 0xC2 || lead == 0xC3) && i + 1 < utf8_name.size()) {
            const auto next = static_cast<unsigned char>(utf8_name[i + 1]);
            if ((next & 0xC0) == 0x80) {
                result += static_cast<char>(((lead & 0x03) << 6) | (next & 0x3F));
                ++i;
                continue;
            }
        }
        result += utf8_name[i];
    }
    return result;
}

text::Text resolved_input_path(const files::Folder& folder, const text::Text& name)
{
    if (is_command_table_input(name) && !exists(folder, name)) {
        auto legacy = windows_1252_spelling(name);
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
