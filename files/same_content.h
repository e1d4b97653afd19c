#pragma once

#include "files/file_layer.h"
#include "files/pieces_writing.h"
#include "text/pieces.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace files {

// Compares the file of a name, in a folder, with bytes given part after part, reading it
// block by block as the parts come, so that a large file takes no memory of
// its size and bytes just written are compared while they are still in the
// cache. A file that cannot be opened or read counts as different.
class EarlierBytes final : public WrittenBlocks {
public:
    // size: how many bytes will be given in all; a file whose size is told
    // and differs is different without being read.
    EarlierBytes(FileLayer& layer, const Folder& folder, const std::string& name, std::size_t size);
    EarlierBytes(const EarlierBytes&) = delete;
    EarlierBytes& operator=(const EarlierBytes&) = delete;
    ~EarlierBytes() override;

    // The next part of the bytes.
    void take(std::string_view part) override;

    // After the last part: whether the file held exactly the parts, no
    // byte more. Closes the file.
    bool same();

    // The file compared as it stood when opened, before a byte of it was
    // read, or none when it could not be opened or the layer cannot tell.
    const std::optional<FileStamp>& stamp() const { return m_stamp; }

private:
    bool refill();
    void close();

    FileLayer& m_layer;
    std::optional<FileHandle> m_handle;
    std::optional<FileStamp> m_stamp;
    bool m_differs = false;
    std::unique_ptr<char[]> m_block;
    std::string_view m_unread; // read from the file, not yet compared
    bool m_at_end = false;
};

// Whether the file of that name, in the folder, holds exactly the pieces.
bool holds_exactly(FileLayer& layer, const Folder& folder, const std::string& name, const text::Pieces& pieces);

}
