#pragma once

#include "testing/pass_through_file_layer.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// A file layer that passes every call to the real one unless a fault has
// been scripted for it. Faults pick a file by name and an operation; each
// applies to every matching call. A fault on a name applies to its
// temporary files too (the name followed by ".tmp" and anything), which
// a whole-file write fills in its place; a rename and a hard link are
// matched by the name they give, a folder's flush and lock by the folder's
// name.
class ScriptedFileLayer final : public PassThroughFileLayer {
public:
    enum class Operation {
        OpenForReading,
        OpenForWriting,
        Read,
        Write,
        Close,
        OpenExisting,
        CreateNew,
        RenameOver,
        Remove,
        HardLink,
        Flush,
        FlushFolder,
        LockFolder,
    };

    struct Fault {
        std::string file;
        Operation operation;
        // Read: -1 for an error, else the most bytes really read. Write:
        // how many bytes really go to disk before the write fails. Close:
        // the error number (errno) of the failure given after the real
        // close. Flush: fails after the real flush. LockFolder: another
        // holds the lock for the whole wait. Any other: the operation
        // fails without doing anything,
        // every time when value is 0, else only the first value times (a
        // rename that fails once and then succeeds, as a rename putting
        // things back would).
        std::int64_t value = 0;
        // Write only: value counts from the end, so all but value bytes go
        // to disk whatever the length of the text.
        bool counted_from_end = false;
        // Why the operation fails, but for a close: the cause it carries.
        text::SystemError cause = default_cause(operation);
    };

    // What a failure of the operation usually says: no room for a write,
    // an input/output error otherwise.
    static text::SystemError default_cause(Operation operation);

    ScriptedFileLayer();
    ~ScriptedFileLayer() override;

    void add(Fault fault)
    {
        m_faults.push_back(std::move(fault));
        m_failures.push_back(0);
    }

    // Handles opened and not yet closed.
    std::size_t open_handles() const { return m_open.size(); }

    // Called with the file's name before each operation (for a rename,
    // the name it gives).
    std::function<void(Operation, const std::string&)> on_call;

    text::Expected<files::FileHandle> open_for_reading(const files::Folder& folder, const std::string& name) override;
    text::Expected<files::FileHandle> open_for_writing(const files::Folder& folder, const std::string& name) override;
    text::Expected<std::int64_t> read(files::FileHandle handle, char* buffer, std::int64_t size) override;
    text::Status write(files::FileHandle handle, const char* bytes, std::int64_t count) override;
    text::Status close(files::FileHandle handle) override;
    text::Expected<files::OpenedFile> open_existing_for_writing(
        const files::Folder& folder, const std::string& name) override;
    text::Status hard_link(
        const files::Folder& folder, const std::string& existing, const std::string& new_name) override;
    text::Status flush(files::FileHandle handle) override;
    text::Status flush_folder(const files::Folder& folder, const std::string& name) override;
    text::Expected<std::optional<files::FileHandle>> lock_folder(
        const files::Folder& folder, const std::string& name, int wait_milliseconds) override;
    text::Expected<files::FileHandle> create_new(
        const files::Folder& folder, const std::string& name, const std::string& permissions_of) override;
    text::Status rename_over(const files::Folder& folder, const std::string& from, const std::string& to) override;
    // Refused, as by a file system that cannot exchange: the faults
    // script the sequence of renames.
    text::Status exchange(const files::Folder& folder, const std::string& first, const std::string& second) override;
    text::Status remove(const files::Folder& folder, const std::string& name) override;

private:
    const Fault* fault_for(Operation operation, const std::string& name) const;
    // For the operations on names: the fault that makes this call fail,
    // counted, or none.
    const Fault* failing(Operation operation, const std::string& name);
    const std::string& name_of(files::FileHandle handle) const;
    void notify(Operation operation, const std::string& name) const;
    text::Expected<files::FileHandle> opened(Operation operation, const std::string& name,
        const std::function<text::Expected<files::FileHandle>()>& open);

    std::vector<Fault> m_faults;
    std::vector<std::int64_t> m_failures; // per fault, calls failed so far
    std::vector<std::pair<files::FileHandle, std::string>> m_open;
    files::ScopedFileLayer m_installed;
};

}
