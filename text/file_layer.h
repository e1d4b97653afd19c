#pragma once

#include "text/pieces.h"

#include <cstdint>
#include <optional>
#include <string>

namespace text {

using FileHandle = int;

// The four file operations the whole-file routines rest on, with exactly
// the results they rely on, and two that only save time and memory: a size
// hint and a write of pieces. The real layer sits on POSIX; tests install
// their own to make any operation fail in any way.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // A handle, or none when the file cannot be opened.
    virtual std::optional<FileHandle> open_for_reading(const std::string& name) = 0;
    // Creates the file, or truncates it if it exists.
    virtual std::optional<FileHandle> open_for_writing(const std::string& name) = 0;

    // One call reads up to size bytes, fewer only at the end of the file:
    // the count read (0 for an empty file), or -1 on a read error.
    virtual std::int64_t read(FileHandle handle, char* buffer, std::int64_t size) = 0;

    // One call writes all count bytes unless the system refuses: the count
    // actually written.
    virtual std::int64_t write(FileHandle handle, const char* bytes, std::int64_t count) = 0;

    // One call writes the pieces one after the other, as write would their
    // concatenation: the count actually written. By default they are
    // copied together and written with write.
    virtual std::int64_t write_pieces(FileHandle handle, const Pieces& pieces);

    // 0, or an error code from 1 to 65535.
    virtual std::uint16_t close(FileHandle handle) = 0;

    // The size of an open file as the system last knew it, or none when it
    // cannot tell (a pipe, a device, a layer that does not say). Only a
    // hint for sizing a buffer: the file may change before it is read.
    virtual std::optional<std::int64_t> size_hint(FileHandle handle);
};

FileLayer& posix_file_layer();

// The layer in use: the POSIX one unless a test installed another.
FileLayer& file_layer();

// nullptr restores the POSIX layer.
void set_file_layer(FileLayer* layer);

// Installs a layer for the life of a scope.
class ScopedFileLayer {
public:
    explicit ScopedFileLayer(FileLayer& layer);
    ~ScopedFileLayer();
    ScopedFileLayer(const ScopedFileLayer&) = delete;
    ScopedFileLayer& operator=(const ScopedFileLayer&) = delete;

private:
    FileLayer* m_previous;
};

}
