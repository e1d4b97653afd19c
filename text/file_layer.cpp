#include "text/file_layer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace text {

namespace {

// Opening a named pipe would wait until its other end is opened, which may
// never happen: the open does not wait (a pipe that nothing reads cannot be
// opened for writing; one that nothing writes reads as empty), and the
// reads and writes that follow wait as usual.
std::optional<FileHandle> opened(const std::string& name, int flags)
{
    int fd;
    do
        fd = ::open(name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return std::nullopt;
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        ::close(fd);
        return std::nullopt;
    }
    return fd;
}

class PosixFileLayer final : public FileLayer {
public:
    std::optional<FileHandle> open_for_reading(const std::string& name) override
    {
        return opened(name, O_RDONLY);
    }

    std::optional<FileHandle> open_for_writing(const std::string& name) override
    {
        return opened(name, O_WRONLY | O_CREAT | O_TRUNC);
    }

    std::int64_t read(FileHandle handle, char* buffer, std::int64_t size) override
    {
        // The system may hand a large file over in several pieces; the
        // caller asks once and gets everything up to size.
        std::int64_t total = 0;
        while (total < size) {
            const auto piece = ::read(handle, buffer + total, static_cast<std::size_t>(size - total));
            if (piece < 0) {
                if (errno == EINTR)
                    continue;
                return -1;
            }
            if (piece == 0)
                break;
            total += piece;
        }
        return total;
    }

    std::int64_t write(FileHandle handle, const char* bytes, std::int64_t count) override
    {
        std::int64_t total = 0;
        while (total < count) {
            const auto piece = ::write(handle, bytes + total, static_cast<std::size_t>(count - total));
            if (piece < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            if (piece == 0)
                break;
            total += piece;
        }
        return total;
    }

    std::int64_t write_pieces(FileHandle handle, const Pieces& pieces) override
    {
        // Pieces are gathered in a small buffer, written each time it
        // fills: the system's own gather write costs more for many short
        // pieces than the copy does, and a buffer for the whole text would
        // cost fresh memory.
        constexpr std::size_t BUFFER = 256 * 1024;
        const auto buffer = std::make_unique<char[]>(BUFFER);
        std::size_t filled = 0;
        std::int64_t total = 0;
        auto flush = [&](const char* bytes, std::size_t size) {
            const auto written = write(handle, bytes, static_cast<std::int64_t>(size));
            total += written;
            return written == static_cast<std::int64_t>(size);
        };
        // Pieces may lie anywhere in large texts: each is asked for from
        // memory some pieces ahead of its copy, and kept until then.
        constexpr std::size_t AHEAD = 16;
        std::string_view ahead[AHEAD];
        const auto count = pieces.count();
        auto fetch = [&](std::size_t k) {
            const auto piece = pieces.piece(k);
            for (std::size_t line = 0; line < piece.size(); line += 64)
                __builtin_prefetch(piece.data() + line);
            ahead[k % AHEAD] = piece;
        };
        for (std::size_t k = 0; k < std::min(count, AHEAD); ++k)
            fetch(k);
        for (std::size_t k = 0; k < count; ++k) {
            const auto piece = ahead[k % AHEAD];
            if (k + AHEAD < count)
                fetch(k + AHEAD);
            // An empty piece may have no storage at all: nothing to copy.
            if (piece.empty())
                continue;
            if (filled + piece.size() > BUFFER) {
                if (!flush(buffer.get(), filled))
                    return total;
                filled = 0;
            }
            if (piece.size() > BUFFER) {
                if (!flush(piece.data(), piece.size()))
                    return total;
                continue;
            }
            std::memcpy(buffer.get() + filled, piece.data(), piece.size());
            filled += piece.size();
        }
        flush(buffer.get(), filled);
        return total;
    }

    std::optional<std::int64_t> size_hint(FileHandle handle) override
    {
        struct stat status;
        if (::fstat(handle, &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        return static_cast<std::int64_t>(status.st_size);
    }

    std::uint16_t close(FileHandle handle) override
    {
        // A failed close still releases the descriptor on Linux, so it is
        // never retried; its errno becomes the code the user sees.
        if (::close(handle) == 0)
            return 0;
        return static_cast<std::uint16_t>(std::clamp(errno, 1, 65535));
    }
};

FileLayer* installed_layer = nullptr;

}

std::int64_t FileLayer::write_pieces(FileHandle handle, const Pieces& pieces)
{
    std::string joined;
    joined.reserve(pieces.total_size());
    for (std::size_t k = 0; k < pieces.count(); ++k)
        joined += pieces.piece(k);
    return write(handle, joined.data(), static_cast<std::int64_t>(joined.size()));
}

std::optional<std::int64_t> FileLayer::size_hint(FileHandle)
{
    return std::nullopt;
}

FileLayer& posix_file_layer()
{
    static PosixFileLayer layer;
    return layer;
}

FileLayer& file_layer()
{
    return installed_layer ? *installed_layer : posix_file_layer();
}

void set_file_layer(FileLayer* layer)
{
    installed_layer = layer;
}

ScopedFileLayer::ScopedFileLayer(FileLayer& layer)
    : m_previous(installed_layer)
{
    installed_layer = &layer;
}

ScopedFileLayer::~ScopedFileLayer()
{
    installed_layer = m_previous;
}

}
