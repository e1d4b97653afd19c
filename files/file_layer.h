#pragma once

#include "files/folder.h"
#include "text/system_error.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace files {

// Wide enough for what any system hands out: a descriptor, a handle.
using FileHandle = std::intptr_t;

// What tells one state of a regular file from another: its size, its last
// modification and which file it is (on POSIX the device and the inode, on
// Windows the volume's serial number and the file's index). Another program
// that shortens the file, writes into it or puts another in its place
// changes one of them.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t modified = 0; // in the system's own units
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// What a name leads to, links followed: nothing (or a link to nothing), a
// regular file, a folder, or anything else (a device, a pipe, a terminal).
enum class FileKind { Absent, Regular, Folder, Other };

// An existing file opened for writing, and what the opened file is.
struct OpenedFile {
    FileHandle handle = 0;
    FileKind kind = FileKind::Regular;
};

// The file operations the core and the command line rest on, with exactly
// the results they rely on, and two that only save time and memory: a size
// hint and page advice. The real layer sits on POSIX, or on the Windows API
// on Windows; tests install their own to make any operation fail in any
// way. Names are UTF-8 as the user gives them, relative ones resolving
// against the folder given with them, never against the current folder
// unless that is the one given; on Windows a name that is not UTF-8 names
// no file. Every failure carries its cause, the system's own error code.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // A handle, or why the file cannot be opened. A folder cannot be
    // opened for reading.
    virtual text::Expected<FileHandle> open_for_reading(const Folder& folder, const std::string& name) = 0;
    // Creates the file, or truncates it if it exists.
    virtual text::Expected<FileHandle> open_for_writing(const Folder& folder, const std::string& name) = 0;

    // One call reads up to size bytes, fewer only at the end of the file:
    // the count read (0 for an empty file), or why the read failed.
    virtual text::Expected<std::int64_t> read(FileHandle handle, char* buffer, std::int64_t size) = 0;

    // One call writes all count bytes, or fails: some of them may then
    // have been written.
    virtual text::Status write(FileHandle handle, const char* bytes, std::int64_t count) = 0;

    // The handle is released even when the close fails.
    virtual text::Status close(FileHandle handle) = 0;

    // The stamp of an open regular file as it is now, or none for anything
    // else (a pipe, a device) or when the layer cannot tell. By default
    // none.
    virtual std::optional<FileStamp> stamp(FileHandle handle);

    // The size of an open file as the system last knew it, or none when it
    // cannot tell (a pipe, a device, a layer that does not say). Only a
    // hint for sizing a buffer: the file may change before it is read.
    virtual std::optional<std::int64_t> size_hint(FileHandle handle);

    // What the name leads to now.
    virtual FileKind kind_of(const Folder& folder, const std::string& name) = 0;

    // Opens the existing file under the name for writing, neither creating
    // nor truncating it, and never through a link: a link under the name
    // fails (ELOOP on POSIX). The kind is the opened file's own, so that
    // nothing can stand in for it between a look and the open. A folder
    // cannot be opened.
    virtual text::Expected<OpenedFile> open_existing_for_writing(const Folder& folder, const std::string& name) = 0;

    // What the link under the name holds, as written in it; none when the
    // name is no link. By default none: Windows shows no links here.
    virtual text::Expected<std::optional<std::string>> link_content(const Folder& folder, const std::string& name);

    // The number of the process's own descriptor that a name such as
    // /dev/stdout or /proc/self/fd/3 stands for, or none. By default none.
    virtual std::optional<int> own_descriptor_named(const std::string& name);

    // A handle of its own on one of the process's descriptors, writing
    // where that descriptor writes.
    virtual text::Expected<FileHandle> open_own_descriptor(int number);

    // Gives the existing file a second name, which must be free; both
    // names resolve against the folder.
    virtual text::Status hard_link(const Folder& folder, const std::string& existing, const std::string& new_name) = 0;

    // Puts the file's bytes on the disk before it returns (its size too,
    // not every time stamp).
    virtual text::Status flush(FileHandle handle) = 0;

    // Puts the names of the folder under name on the disk, so that a
    // rename done in it survives a power cut. By default done: Windows's
    // rename does it itself when asked to write through.
    virtual text::Status flush_folder(const Folder& folder, const std::string& name);

    // Takes the lock that keeps two updates from writing in the folder
    // under name at once, waiting at most wait_milliseconds for another
    // holder to let it go: the handle that unlock_folder releases; none
    // when another held it for the whole wait; an error when it cannot be
    // asked for. Nothing is left in the folder. Threads of one process
    // exclude each other too.
    virtual text::Expected<std::optional<FileHandle>> lock_folder(
        const Folder& folder, const std::string& name, int wait_milliseconds) = 0;
    virtual void unlock_folder(FileHandle lock) = 0;

    // Creates a file that does not exist yet, for writing, with the
    // permission bits of the file permissions_of when that is a file, the
    // usual ones for a new file otherwise: a handle, or why not (the name
    // is taken, the file cannot be created).
    virtual text::Expected<FileHandle> create_new(
        const Folder& folder, const std::string& name, const std::string& permissions_of) = 0;

    // Gives the file from the name to, in the same folder, in one step:
    // whatever stood under to (a file, a link) is replaced, never written
    // through. When the system refuses, nothing has changed.
    virtual text::Status rename_over(const Folder& folder, const std::string& from, const std::string& to) = 0;

    // Swaps the files of the two names, in the same folder, in one step:
    // each name then leads to what the other led to. When refused (by
    // default, and where the system or the file system cannot), nothing
    // has changed, and the caller does without it.
    virtual text::Status exchange(const Folder& folder, const std::string& first, const std::string& second);

    // Removes the name (a link, not what it leads to).
    virtual text::Status remove(const Folder& folder, const std::string& name) = 0;

    // Whether both names lead to one file, through links or not. False
    // when either leads to nothing.
    virtual bool same_file(const Folder& folder, const std::string& first, const std::string& second) = 0;

    // Opens the folder under the name, for names to resolve against: the
    // folder, or why it cannot be entered.
    virtual text::Expected<Folder> open_folder(const Folder& from, const std::string& name) = 0;

    // Asks the system to supply at once the memory pages under a buffer
    // about to be filled: on Linux one call for them all costs less than a
    // fault for each page. Only a hint; by default nothing happens.
    virtual void supply_pages(void* buffer, std::size_t size);

    // Tells the system that size bytes are about to be written into the
    // newly created file, so that it finds room for them at once rather
    // than when the file is renamed into place: on Linux a rename over an
    // existing file would otherwise write the new one out before it
    // returns. The file's size and bytes do not change. Only a hint; by
    // default nothing happens.
    virtual void reserve_room(FileHandle handle, std::int64_t size);
};

// The real layer of the system the program runs on.
FileLayer& system_file_layer();

// The layer in use on this thread: the one of the innermost ScopedFileLayer
// alive, or the system's.
FileLayer& file_layer();

// Makes layer the one in use on this thread for the life of a scope, then
// the one before again. Each thread has its own, so that a run in a thread
// works through the layer it was given, whatever the others do.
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
