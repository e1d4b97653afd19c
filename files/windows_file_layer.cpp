#include "files/file_layer.h"

#include "files/folder.h"
#include "text/utf16.h"

#include <algorithm>
#include <cstdio>
#include <vector>
#include <windows.h>

namespace files {

namespace {

HANDLE native(FileHandle handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Names are UTF-8 inside the program; one that is not names no file here,
// and no other file is taken in its place. A relative name is joined to the
// folder's absolute name.
std::optional<std::wstring> wide(const Folder& folder, const std::string& name)
{
    const auto utf16 = text::utf16_from_utf8(folder.joined(name));
    if (!utf16)
        return std::nullopt;
    return std::wstring(utf16->begin(), utf16->end());
}

constexpr DWORD SHARE_ALL = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// The cause of the failure the last system call reported.
text::SystemError last_error()
{
    return text::windows_error(::GetLastError());
}

text::Status done_unless_failed(BOOL succeeded)
{
    if (!succeeded)
        return last_error();
    return {};
}

std::optional<HANDLE> opened(
    const Folder& folder, const std::string& name, DWORD access, DWORD sharing, DWORD disposition, DWORD flags)
{
    const auto path = wide(folder, name);
    if (!path) {
        ::SetLastError(ERROR_INVALID_NAME);
        return std::nullopt;
    }
    const HANDLE handle = ::CreateFileW(path->c_str(), access, sharing, nullptr, disposition, flags, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    return handle;
}

// Straight after the open, while the last error is still its own.
text::Expected<FileHandle> as_file_handle(std::optional<HANDLE> handle)
{
    if (!handle)
        return last_error();
    return reinterpret_cast<FileHandle>(*handle);
}

// Opened only to be looked at, whatever the file is (a folder needs
// FILE_FLAG_BACKUP_SEMANTICS) and whoever else holds it open.
std::optional<HANDLE> opened_to_look_at(const Folder& folder, const std::string& name)
{
    return opened(folder, name, FILE_READ_ATTRIBUTES, SHARE_ALL, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS);
}

// The facts of a file on a disk, or none for a device, a pipe or a console.
std::optional<BY_HANDLE_FILE_INFORMATION> disk_file_information(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &information))
        return std::nullopt;
    return information;
}

// A read-only file is refused to everyone on Windows. Wine run by root
// would let it be written, as Linux lets root write anything: asked first,
// so that the answer is Windows's on both.
bool read_only(const Folder& folder, const std::string& name)
{
    const auto path = wide(folder, name);
    if (!path)
        return false;
    const DWORD attributes = ::GetFileAttributesW(path->c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The name of the mutex that keeps updates in one folder apart: made from
// the folder's full path, case folded as Windows folds names, and hashed,
// since an object's name is shorter than a path may be.
std::optional<std::wstring> folder_mutex_name(const Folder& folder, const std::string& name)
{
    const auto path = wide(folder, name);
    if (!path)
        return std::nullopt;
    const DWORD size = ::GetFullPathNameW(path->c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return std::nullopt;
    std::vector<wchar_t> full(size);
    const DWORD length = ::GetFullPathNameW(path->c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return std::nullopt;
    ::CharUpperBuffW(full.data(), length);
    // A folder named with or without its final separator is one folder.
    auto end = full.begin() + length;
    while (end - full.begin() > 3 && (end[-1] == L'\\' || end[-1] == L'/'))
        --end;
    std::uint64_t hash = 14695981039346656037ull;
    for (auto unit = full.begin(); unit != end; ++unit) {
        hash ^= static_cast<std::uint16_t>(*unit == L'/' ? L'\\' : *unit);
        hash *= 1099511628211ull;
    }
    wchar_t mutex_name[64];
    std::swprintf(mutex_name, 64, L"Local\\quorila-vantor-update-%016llx", static_cast<unsigned long long>(hash));
    return std::wstring(mutex_name);
}

// One system call moves at most this many bytes.
constexpr std::int64_t LARGEST_CALL = 1 << 30;

class WindowsFileLayer final : public FileLayer {
public:
    text::Expected<FileHandle> open_for_reading(const Folder& folder, const std::string& name) override
    {
        // Another program may hold the file open, an editor say; reading
        // it does it no harm. Without FILE_FLAG_BACKUP_SEMANTICS a folder
        // cannot be opened, as the interface wants.
        return as_file_handle(opened(folder, name, GENERIC_READ, SHARE_ALL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    }

    text::Expected<FileHandle> open_for_writing(const Folder& folder, const std::string& name) override
    {
        if (read_only(folder, name))
            return text::windows_error(ERROR_ACCESS_DENIED);
        return as_file_handle(
            opened(folder, name, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    }

    text::Expected<std::int64_t> read(FileHandle handle, char* buffer, std::int64_t size) override
    {
        std::int64_t total = 0;
        while (total < size) {
            DWORD piece = 0;
            const auto wanted = static_cast<DWORD>(std::min(size - total, LARGEST_CALL));
            if (!::ReadFile(native(handle), buffer + total, wanted, &piece, nullptr)) {
                // The writing end of a pipe was closed: the end of its text.
                if (::GetLastError() == ERROR_BROKEN_PIPE)
                    break;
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
            DWORD piece = 0;
            const auto wanted = static_cast<DWORD>(std::min(count - total, LARGEST_CALL));
            if (!::WriteFile(native(handle), bytes + total, wanted, &piece, nullptr))
                return last_error();
            // The system took nothing and said nothing: no room left.
            if (piece == 0)
                return text::windows_error(ERROR_DISK_FULL);
            total += piece;
        }
        return {};
    }

    std::optional<std::int64_t> size_hint(FileHandle handle) override
    {
        const auto information = disk_file_information(native(handle));
        if (!information || (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::nullopt;
        return (static_cast<std::int64_t>(information->nFileSizeHigh) << 32) | information->nFileSizeLow;
    }

    std::optional<FileStamp> stamp(FileHandle handle) override
    {
        const auto information = disk_file_information(native(handle));
        if (!information || (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return std::nullopt;
        const auto high_low = [](DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; };
        return FileStamp { static_cast<std::int64_t>(high_low(information->nFileSizeHigh, information->nFileSizeLow)),
            static_cast<std::int64_t>(
                high_low(information->ftLastWriteTime.dwHighDateTime, information->ftLastWriteTime.dwLowDateTime)),
            information->dwVolumeSerialNumber, high_low(information->nFileIndexHigh, information->nFileIndexLow) };
    }

    text::Status close(FileHandle handle) override
    {
        return done_unless_failed(::CloseHandle(native(handle)));
    }

    FileKind kind_of(const Folder& folder, const std::string& name) override
    {
        const auto handle = opened_to_look_at(folder, name);
        if (!handle)
            // Held by a program that shares it with no one: it is there.
            return ::GetLastError() == ERROR_SHARING_VIOLATION ? FileKind::Regular : FileKind::Absent;
        const auto information = disk_file_information(*handle);
        ::CloseHandle(*handle);
        if (!information)
            return FileKind::Other;
        return (information->dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? FileKind::Folder : FileKind::Regular;
    }

    text::Expected<OpenedFile> open_existing_for_writing(const Folder& folder, const std::string& name) override
    {
        if (read_only(folder, name))
            return text::windows_error(ERROR_ACCESS_DENIED);
        const auto handle = opened(folder, name, GENERIC_WRITE, SHARE_ALL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (!handle)
            return last_error();
        const auto kind = disk_file_information(*handle) ? FileKind::Regular : FileKind::Other;
        return OpenedFile { reinterpret_cast<FileHandle>(*handle), kind };
    }

    text::Status hard_link(const Folder& folder, const std::string& existing, const std::string& new_name) override
    {
        const auto source = wide(folder, existing);
        const auto target = wide(folder, new_name);
        if (!source || !target)
            return text::windows_error(ERROR_INVALID_NAME);
        return done_unless_failed(::CreateHardLinkW(target->c_str(), source->c_str(), nullptr));
    }

    text::Status flush(FileHandle handle) override
    {
        return done_unless_failed(::FlushFileBuffers(native(handle)));
    }

    text::Expected<std::optional<FileHandle>> lock_folder(
        const Folder& folder, const std::string& name, int wait_milliseconds) override
    {
        const auto mutex_name = folder_mutex_name(folder, name);
        if (!mutex_name)
            return text::windows_error(ERROR_INVALID_NAME);
        const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, mutex_name->c_str());
        if (!mutex)
            return last_error();
        switch (::WaitForSingleObject(mutex, static_cast<DWORD>(wait_milliseconds))) {
        // A holder that ended without letting it go leaves it to us.
        case WAIT_OBJECT_0:
        case WAIT_ABANDONED:
            return std::optional<FileHandle>(reinterpret_cast<FileHandle>(mutex));
        case WAIT_TIMEOUT:
            ::CloseHandle(mutex);
            return std::optional<FileHandle>();
        default: {
            const auto error = last_error();
            ::CloseHandle(mutex);
            return error;
        }
        }
    }

    void unlock_folder(FileHandle lock) override
    {
        ::ReleaseMutex(native(lock));
        ::CloseHandle(native(lock));
    }

    text::Expected<FileHandle> create_new(const Folder& folder, const std::string& name, const std::string&) override
    {
        // A new file takes its access from the folder, as every file
        // there does: there are no permission bits to copy. Shared for
        // deletion, so that an interruption can remove it while it is open.
        return as_file_handle(opened(
            folder, name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, CREATE_NEW, FILE_ATTRIBUTE_NORMAL));
    }

    text::Status rename_over(const Folder& folder, const std::string& from, const std::string& to) override
    {
        const auto source = wide(folder, from);
        const auto target = wide(folder, to);
        if (!source || !target)
            return text::windows_error(ERROR_INVALID_NAME);
        return done_unless_failed(
            ::MoveFileExW(source->c_str(), target->c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    }

    text::Status remove(const Folder& folder, const std::string& name) override
    {
        const auto path = wide(folder, name);
        if (!path)
            return text::windows_error(ERROR_INVALID_NAME);
        return done_unless_failed(::DeleteFileW(path->c_str()));
    }

    bool same_file(const Folder& folder, const std::string& first, const std::string& second) override
    {
        // One file has one volume serial number and one file index,
        // whatever names lead to it.
        const auto one = opened_to_look_at(folder, first);
        if (!one)
            return false;
        const auto other = opened_to_look_at(folder, second);
        if (!other) {
            ::CloseHandle(*one);
            return false;
        }
        BY_HANDLE_FILE_INFORMATION a;
        BY_HANDLE_FILE_INFORMATION b;
        const bool known = ::GetFileInformationByHandle(*one, &a) && ::GetFileInformationByHandle(*other, &b);
        ::CloseHandle(*one);
        ::CloseHandle(*other);
        return known && a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh
            && a.nFileIndexLow == b.nFileIndexLow;
    }

    text::Expected<Folder> open_folder(const Folder& from, const std::string& name) override
    {
        // The folder's full name, as changing to it would have made it the
        // current one: a name that leads to no folder is refused as that
        // change refused it.
        const auto path = wide(from, name);
        if (!path)
            return text::windows_error(ERROR_PATH_NOT_FOUND);
        const DWORD attributes = ::GetFileAttributesW(path->c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES)
            return last_error();
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return text::windows_error(ERROR_DIRECTORY);
        const DWORD size = ::GetFullPathNameW(path->c_str(), 0, nullptr, nullptr);
        std::vector<wchar_t> full(size + 1);
        const DWORD length = size == 0 ? 0 : ::GetFullPathNameW(path->c_str(), size, full.data(), nullptr);
        if (length == 0 || length >= size)
            return last_error();
        return Folder(-1, text::utf8_from_utf16(std::u16string(full.begin(), full.begin() + length)));
    }
};

}

FileLayer& system_file_layer()
{
    static WindowsFileLayer layer;
    return layer;
}

}
