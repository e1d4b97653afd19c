#include "files/whole_file.h"

#include "files/file_layer.h"
#include "files/file_replacement.h"
#include "files/near_name.h"
#include "text/error_box.h"
#include "text/failure_reason.h"
#include "text/utf16_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

namespace files {

namespace {

// What a read delivered: the bytes in a text, and whether one was NUL.
struct ReadBytes {
    std::int64_t count = 0; // -1 after a read error
    bool has_nul = false;
    text::SystemError error; // why the read failed
};

// Reads up to one byte more than the limit, which tells a file of exactly
// the limit from a longer one, into buffer, looking for a NUL byte on the
// way. The buffer is sized by the file's size when the layer tells it, so
// that no memory is touched beyond the bytes; a file that grew since then
// is read on to the same bound.
ReadBytes read_up_to_limit(FileLayer& layer, FileHandle handle, text::Text& buffer)
{
    constexpr auto bound = TAILLE_MAX_LECTURE + 1;
    const auto hint = layer.size_hint(handle);
    const auto expected = hint ? std::clamp<std::int64_t>(*hint, 0, TAILLE_MAX_LECTURE) + 1 : bound;
    buffer.reserve(static_cast<std::size_t>(expected));
    layer.supply_pages(buffer.data(), buffer.capacity());
    // The system copies each piece into a small buffer that stays in the
    // cache, where the NUL check reads it at once, and the piece is then
    // appended where it stays: cheaper than the system copying straight
    // into fresh memory that a resize has first filled with zeros.
    constexpr std::int64_t PIECE = 64 * 1024;
    const auto piece = std::make_unique_for_overwrite<char[]>(PIECE);
    ReadBytes read;
    while (read.count < bound) {
        const auto wanted = std::min(PIECE, bound - read.count);
        const auto got = layer.read(handle, piece.get(), wanted);
        if (!got)
            return { -1, false, got.error() };
        read.has_nul = read.has_nul || std::memchr(piece.get(), '\0', static_cast<std::size_t>(*got));
        buffer.append(piece.get(), static_cast<std::size_t>(*got));
        read.count += *got;
        // A read gives fewer bytes than asked only at the end of the file.
        if (*got < wanted)
            break;
    }
    return read;
}

}

namespace {

// Where a read ends up: a text in memory, or an input text.
struct ReadInto {
    text::Text* text = nullptr;
    text::InputText* input = nullptr;
};

// Whether a regular file was the same from its first look to its last, and
// the count read is its size: otherwise another program wrote into it,
// shortened it or put another in its place while it was read, and the
// bytes may mix two versions of it. Pipes and devices are not looked at.
bool unchanged_while_read(const std::optional<FileStamp>& before, const std::optional<FileStamp>& after,
    std::int64_t count)
{
    if (!before)
        return true;
    return after && *after == *before && (count == before->size || count > TAILLE_MAX_LECTURE);
}

ReadResult read_whole(const Folder& folder, const text::Text& shown_name, const text::Text& path, ReadInto into)
{
    auto& layer = file_layer();
    const auto handle = layer.open_for_reading(folder, path);
    if (!handle) {
        // Windows refuses a folder as it refuses a file the user may not
        // read; a file not found may stand beside under a name mistyped.
        const auto cause = layer.kind_of(folder, path) == FileKind::Folder ? text::posix_error(EISDIR) : handle.error();
        text::show_error("Impossible d'ouvrir le fichier " + shown_name + " en lecture." + text::failure_reason(cause)
            + (text::is_not_found(cause) ? near_name_hint(folder, shown_name) : ""));
        return { text::FAILURE, false };
    }

    text::FileResultFlag flag = text::SUCCESS;
    bool refused = false;
    const auto before = layer.stamp(*handle);
    text::Text read;
    const auto [count, has_nul, error] = read_up_to_limit(layer, *handle, read);
    if (count < 0) {
        text::show_error("Erreur lors de la lecture du fichier " + shown_name + "." + text::failure_reason(error));
        flag = text::FAILURE;
    } else if (!unchanged_while_read(before, layer.stamp(*handle), count)) {
        // The file is there: the user is told to run again, not that it
        // is missing.
        text::show_error("Erreur lors de la lecture du fichier " + shown_name + "."
            + " — it changed while it was read: run again / il a changé pendant la lecture : relancez");
        flag = text::FAILURE;
        refused = true;
    } else if (count > TAILLE_MAX_LECTURE) {
        text::show_error("Le fichier " + shown_name + " dépasse la taille maximale de " + std::to_string(TAILLE_MAX_LECTURE)
            + " octets.");
        flag = text::FAILURE;
        refused = true;
    } else if (has_nul) {
        // A file saved as UTF-16 is full of NULs: the user is told what to do.
        text::show_error("Le fichier " + shown_name + " contient un octet nul : ce n'est pas un fichier texte 8 bits."
            + (text::looks_like_utf16(read) ? " — it is in UTF-16: save it as Windows-1252 (ANSI) / il est en UTF-16 : "
                                        "enregistrez-le en Windows-1252 (ANSI)"
                                      : ""));
        flag = text::FAILURE;
        refused = true;
    } else if (into.input) {
        *into.input = text::InputText(std::move(read));
    } else {
        into.text->swap(read);
    }

    if (const auto closed = layer.close(*handle); !closed) {
        text::show_error("Erreur lors de fermeture de fichier lec. n°" + std::to_string(text::shown_error_number(closed.error()))
            + text::failure_reason(closed.error()));
        flag = text::FAILURE;
    }
    return { flag, refused };
}

}

ReadResult read_whole_file_telling_why(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::Text& text)
{
    return read_whole(folder, shown_name, path, { &text, nullptr });
}

ReadResult read_input_text(
    const Folder& folder, const text::Text& shown_name, const text::Text& path, text::InputText& text)
{
    return read_whole(folder, shown_name, path, { nullptr, &text });
}

text::FileResultFlag write_pieces_keeping_earlier(
    const Folder& folder, const text::Text& name, const text::Pieces& pieces, text::Text& kept_as)
{
    return replace_whole_file(folder, name, pieces, EarlierFile::KeptIfDifferent, kept_as);
}

}
