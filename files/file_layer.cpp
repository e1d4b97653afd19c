/*
 * Supplies what a layer answers when it does not override an operation, and picks the layer that
 * callers on a thread get. The queries answer with nothing, the hints do nothing, and the
 * remaining operations either report success or fail with a POSIX error number. ScopedFileLayer
 * sets the thread's pointer and puts the earlier one back, and file_layer reads it at each call.
 */
#include "files/file_layer.h"

#include <cerrno>

// What every layer shares, and which one is in use; the real layers are in
// posix_file_layer.cpp and windows_file_layer.cpp.

namespace files {

namespace {

// Null means that no scope is alive on this thread, and the system's layer is used.
thread_local FileLayer* installed_layer = nullptr;

}

std::optional<std::int64_t> FileLayer::size_hint(FileHandle)
{
    return std::nullopt;
}

std::optional<FileStamp> FileLayer::stamp(FileHandle)
{
    return std::nullopt;
}

text::Expected<std::optional<std::string>> FileLayer::link_content(const Folder&, const std::string&)
{
    // A success holding no link, which callers must tell apart from a failure.
    return std::optional<std::string>();
}

std::optional<int> FileLayer::own_descriptor_named(const std::string&)
{
    return std::nullopt;
}

text::Expected<FileHandle> FileLayer::open_own_descriptor(int)
{
    return text::posix_error(EBADF);
}

text::Status FileLayer::flush_folder(const Folder&, const std::string&)
{
    return {};
}

text::Status FileLayer::exchange(const Folder&, const std::string&, const std::string&)
{
    return text::posix_error(ENOSYS);
}

void FileLayer::supply_pages(void*, std::size_t) { }

void FileLayer::reserve_room(FileHandle, std::int64_t) { }

FileLayer& file_layer()
{
    return installed_layer ? *installed_layer : system_file_layer();
}

ScopedFileLayer::ScopedFileLayer(FileLayer& layer)
    : m_previous(installed_layer)
{
    // Only the address is kept, so the layer must outlive the scope. Nested scopes must end in
    // reverse order, or m_previous brings back the wrong layer.
    installed_layer = &layer;
}

ScopedFileLayer::~ScopedFileLayer()
{
    installed_layer = m_previous;
}

}
