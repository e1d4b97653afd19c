#include "files/file_layer.h"

#include "files/folder.h"
#include "text/utf8_path.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <sys/file.h>
#include <thread>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace files {

namespace {


// Opening a named pipe would wait until its other end is opened, which may
// never happen: the open does not wait (a pipe that nothing reads cannot be
// opened for writing; one that nothing writes reads as empty), and the
// reads and writes that follow wait as usual.
// The cause of the failure the last system call reported.
text::SystemError last_error()
{
    return text::posix_error(errno);
}

text::Expected<FileHandle> opened(const Folder& folder, const std::string& name, int flags)
{
    int fd;
    do
        fd = ::openat(folder.descriptor(), name.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return last_error();
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) < 0) {
        const auto error = last_error();
        ::close(fd);
        return error;
    }
    return FileHandle { fd };
}

text::Status done_unless_failed(int result)
{
    if (result != 0)
        return last_error();
    return {};
}

int fd(FileHandle handle)
{
    return static_cast<int>(handle);
}

// The absolute name of the folder under name, for messages: as the system
// gives the current folder, links resolved, or as joined when it cannot.
std::string absolute_name_of(const Folder& from, const std::string& name)
{
    const auto joined = text::path_from_utf8(from.joined(name));
    std::error_code error;
    const auto absolute = std::filesystem::absolute(joined, error);
    if (error)
        return from.joined(name);
    const auto canonical = std::filesystem::canonical(absolute, error);
    return text::utf8_from_path(error ? absolute.lexically_normal() : canonical);
}

class PosixFileLayer final : public FileLayer {
public:
    text::Expected<FileHandle> open_for_reading(const Folder& folder, const std::string& name) override
    {
        // Linux opens a folder for reading and fails its read; the user
        // is better told that it cannot be opened.
        const auto handle = opened(folder, name, O_RDONLY);
        struct stat status;
        if (handle && ::fstat(fd(*handle), &status) == 0 && S_ISDIR(status.st_mode)) {
            ::close(fd(*handle));
            return text::posix_error(EISDIR);
        }
        return handle;
    }

    text::Expected<FileHandle> open_for_writing(const Folder& folder, const std::string& name) override
    {
        return opened(folder, name, O_WRONLY | O_CREAT | O_TRUNC);
    }

    text::Expected<std::int64_t> read(FileHandle handle, char* buffer, std::int64_t size) override
    {
        // The system may hand a large file over in several pieces; the
        // caller asks once and gets everything up to size.
        std::int64_t total = 0;
        while (total < size) {
            const auto piece = ::read(fd(handle), buffer + total, static_cast<std::size_t>(size - total));
            if (piece < 0) {
                if (errno == EINTR)
                    continue;
                return last_error();
            }
            if (piece == 0)
                break;
            total += piece;
        }
        return total;
    }

    text::Status write(FileHandle handle, const char* bytes, std::int64_t count) override
    {
        std::int64_t total = 0;
        while (total < count) {
            const auto piece = ::write(fd(handle), bytes + total, static_cast<std::size_t>(count - total));
            if (piece < 0) {
                if (errno == EINTR)
                    continue;
                return last_error();
            }
            // The system took nothing and said nothing: no room left.
            if (piece == 0)
                return text::posix_error(ENOSPC);
            total += piece;
        }
        return {};
    }

    std::optional<FileStamp> stamp(FileHandle handle) override
    {
        struct stat status;
        if (::fstat(fd(handle), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        return FileStamp { static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
            static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino) };
    }

    std::optional<std::int64_t> size_hint(FileHandle handle) override
    {
        struct stat status;
        if (::fstat(fd(handle), &status) != 0 || !S_ISREG(status.st_mode))
            return std::nullopt;
        return static_cast<std::int64_t>(status.st_size);
    }

    FileKind kind_of(const Folder& folder, const std::string& name) override
    {
        struct stat status;
        if (::fstatat(folder.descriptor(), name.c_str(), &status, 0) != 0)
            return FileKind::Absent;
        if (S_ISREG(status.st_mode))
            return FileKind::Regular;
        if (S_ISDIR(status.st_mode))
            return FileKind::Folder;
        return FileKind::Other;
    }

    text::Expected<OpenedFile> open_existing_for_writing(const Folder& folder, const std::string& name) override
    {
        const auto handle = opened(folder, name, O_WRONLY | O_NOFOLLOW | O_NOCTTY);
        if (!handle)
            return handle.error();
        struct stat status;
        if (::fstat(fd(*handle), &status) != 0) {
            const auto error = last_error();
            ::close(fd(*handle));
            return error;
        }
        return OpenedFile { *handle, S_ISREG(status.st_mode) ? FileKind::Regular : FileKind::Other };
    }

    text::Expected<std::optional<std::string>> link_content(const Folder& folder, const std::string& name) override
    {
        char content[PATH_MAX];
        const auto size = ::readlinkat(folder.descriptor(), name.c_str(), content, sizeof content);
        if (size >= 0)
            return std::optional<std::string>(std::string(content, static_cast<std::size_t>(size)));
        // Not a link, or nothing there: the name stands for itself.
        if (errno == EINVAL || errno == ENOENT)
            return std::optional<std::string>();
        return last_error();
    }

    std::optional<int> own_descriptor_named(const std::string& name) override
    {
        if (name == "/dev/stdin")
            return 0;
        if (name == "/dev/stdout")
            return 1;
        if (name == "/dev/stderr")
            return 2;
        const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
        for (const std::string folder : { "/dev/fd/", "/proc/self/fd/", "/proc/thread-self/fd/", own.c_str() }) {
            if (!name.starts_with(folder))
                continue;
            int number = -1;
            const char* digits = name.c_str() + folder.size();
            const char* end = name.c_str() + name.size();
            const auto [stop, error] = std::from_chars(digits, end, number);
            if (error == std::errc() && stop == end && digits != end && number >= 0)
                return number;
        }
        return std::nullopt;
    }

    text::Expected<FileHandle> open_own_descriptor(int number) override
    {
        const int copy = ::fcntl(number, F_DUPFD_CLOEXEC, 0);
        if (copy < 0)
            return last_error();
        return FileHandle { copy };
    }

    text::Status hard_link(const Folder& folder, const std::string& existing, const std::string& new_name) override
    {
        return done_unless_failed(
            ::linkat(folder.descriptor(), existing.c_str(), folder.descriptor(), new_name.c_str(), 0));
    }

    text::Status flush(FileHandle handle) override
    {
        int result;
        do
            result = ::fdatasync(fd(handle));
        while (result != 0 && errno == EINTR);
        return done_unless_failed(result);
    }

    text::Status flush_folder(const Folder& folder, const std::string& name) override
    {
        const auto handle = opened(folder, name, O_RDONLY | O_DIRECTORY);
        if (!handle)
            return handle.error();
        const auto flushed = done_unless_failed(::fsync(fd(*handle)));
        ::close(fd(*handle));
        return flushed;
    }

    text::Expected<std::optional<FileHandle>> lock_folder(
        const Folder& folder, const std::string& name, int wait_milliseconds) override
    {
        // A lock of the open folder, not a record lock: record locks belong
        // to the process, and would not keep two of its threads apart. The
        // folder is opened anew for each lock, even the run's own folder:
        // a lock belongs to one opening, and two runs that shared one would
        // both hold it.
        const auto handle = opened(folder, name, O_RDONLY | O_DIRECTORY);
        if (!handle)
            return handle.error();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(wait_milliseconds);
        for (;;) {
            if (::flock(fd(*handle), LOCK_EX | LOCK_NB) == 0)
                return std::optional<FileHandle>(*handle);
            if (errno != EWOULDBLOCK && errno != EINTR) {
                const auto error = last_error();
                ::close(fd(*handle));
                return error;
            }
            if (std::chrono::steady_clock::now() >= until) {
                ::close(fd(*handle));
                return std::optional<FileHandle>();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    void unlock_folder(FileHandle lock) override
    {
        // Closing the folder lets the lock go.
        ::close(fd(lock));
    }

    text::Expected<FileHandle> create_new(
        const Folder& folder, const std::string& name, const std::string& permissions_of) override
    {
        const auto handle = opened(folder, name, O_WRONLY | O_CREAT | O_EXCL);
        if (!handle)
            return handle;
        struct stat earlier;
        if (::fstatat(folder.descriptor(), permissions_of.c_str(), &earlier, 0) == 0 && S_ISREG(earlier.st_mode)
            && ::fchmod(fd(*handle), earlier.st_mode & 0777) != 0) {
            const auto error = last_error();
            ::close(fd(*handle));
            ::unlinkat(folder.descriptor(), name.c_str(), 0);
            return error;
        }
        return handle;
    }

    text::Status rename_over(const Folder& folder, const std::string& from, const std::string& to) override
    {
        return done_unless_failed(::renameat(folder.descriptor(), from.c_str(), folder.descriptor(), to.c_str()));
    }

    // Some file systems (network ones, FAT) refuse it: EINVAL or ENOTSUP.
    text::Status exchange(const Folder& folder, const std::string& first, const std::string& second) override
    {
        return done_unless_failed(
            ::renameat2(folder.descriptor(), first.c_str(), folder.descriptor(), second.c_str(), RENAME_EXCHANGE));
    }

    text::Status remove(const Folder& folder, const std::string& name) override
    {
        return done_unless_failed(::unlinkat(folder.descriptor(), name.c_str(), 0));
    }

    bool same_file(const Folder& folder, const std::string& first, const std::string& second) override
    {
        struct stat one;
        struct stat other;
        return ::fstatat(folder.descriptor(), first.c_str(), &one, 0) == 0
            && ::fstatat(folder.descriptor(), second.c_str(), &other, 0) == 0 && one.st_dev == other.st_dev
            && one.st_ino == other.st_ino;
    }

    text::Expected<Folder> open_folder(const Folder& from, const std::string& name) override
    {
        // Read access is not needed to resolve names, only to list the
        // folder, lock it or flush it, which open it anew: a folder that
        // may be entered but not read (mode -wx) is entered as it was by
        // changing to it.
        auto handle = opened(from, name, O_RDONLY | O_DIRECTORY);
#ifdef O_PATH
        if (!handle && text::error_number(handle.error()) == EACCES)
            handle = opened(from, name, O_PATH | O_DIRECTORY);
#endif
        if (!handle)
            return handle.error();
        Folder folder(fd(*handle), absolute_name_of(from, name));
        // What changing to it asks: leave to pass through it.
        if (::faccessat(fd(*handle), ".", X_OK, AT_EACCESS) != 0)
            return last_error();
        return folder;
    }

    void supply_pages(void* buffer, std::size_t size) override
    {
#if defined(MADV_HUGEPAGE) || defined(MADV_POPULATE_WRITE)
        // Only whole pages inside the buffer: the pages at its ends may
        // hold other objects, which the calls would not harm but need not
        // reach.
        const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
        const auto start = reinterpret_cast<std::uintptr_t>(buffer);
        const auto first = (start + page - 1) / page * page;
        const auto end = (start + size) / page * page;
        if (end <= first)
            return;
#endif
#ifdef MADV_HUGEPAGE
        // Large pages where the system grants them: one fault, one page to
        // clear and to free for 2 MiB instead of 512.
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
        (void)buffer;
        (void)size;
#endif
    }

    void reserve_room(FileHandle handle, std::int64_t size) override
    {
#ifdef FALLOC_FL_KEEP_SIZE
        // Blocks found now are not left for the rename to find. Keeping
        // the size, the file shows nothing of the room until it is written.
        if (size > 0)
            ::fallocate(fd(handle), FALLOC_FL_KEEP_SIZE, 0, size);
#else
        (void)handle;
        (void)size;
#endif
    }

    text::Status close(FileHandle handle) override
    {
        // A failed close still releases the descriptor on Linux, so it is
        // never retried.
        return done_unless_failed(::close(fd(handle)));
    }
};

}

FileLayer& system_file_layer()
{
    static PosixFileLayer layer;
    return layer;
}

}
