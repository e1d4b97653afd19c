/*
 * Passes file operations to the real layer, except where a scripted fault makes one fail or cuts
 * it short. An operation handled here, exchange() apart, first calls on_call through notify(),
 * then looks for a fault by operation and file name. Reads, writes, flushes and closes get only a
 * handle, so the opening methods record it with its name in m_open, where name_of() finds it until
 * close() drops it. Most operations use failing(), which can limit the number of failures; reads,
 * writes and closes use fault_for(), since their value means something else.
 */
#include "testing/scripted_file_layer.h"

#include <algorithm>
#include <cerrno>

namespace testing_support {

using files::FileHandle;

namespace {

bool names(const std::string& file, const std::string& name)
{
    // Temporary names count too, since a new file is written under one: New.TXT accepts New.TXT
    // and New.TXT.tmp1, but not New.TXT.bak.
    return name == file || name.starts_with(file + ".tmp");
}

}

ScriptedFileLayer::ScriptedFileLayer()
    : m_installed(*this)
{
}

ScriptedFileLayer::~ScriptedFileLayer() = default;

const ScriptedFileLayer::Fault* ScriptedFileLayer::fault_for(Operation operation, const std::string& name) const
{
    for (const auto& fault : m_faults)
        if (fault.operation == operation && names(fault.file, name))
            return &fault;
    return nullptr;
}

text::SystemError ScriptedFileLayer::default_cause(Operation operation)
{
    return text::posix_error(operation == Operation::Write ? ENOSPC : EIO);
}

const ScriptedFileLayer::Fault* ScriptedFileLayer::failing(Operation operation, const std::string& name)
{
    for (std::size_t k = 0; k < m_faults.size(); ++k) {
        const auto& fault = m_faults[k];
        if (fault.operation != operation || !names(fault.file, name))
            continue;
        // A positive value is how many times to fail: with 2, the third call goes on to a later
        // matching fault or the real operation. Zero or less fails every time. m_failures is
        // indexed like m_faults, so the two must stay in step.
        if (fault.value > 0 && m_failures[k] >= fault.value)
            continue;
        ++m_failures[k];
        return &fault;
    }
    return nullptr;
}

const std::string& ScriptedFileLayer::name_of(FileHandle handle) const
{
    // Static, because the returned reference must outlive the call; it answers for a handle not
    // recorded in m_open, such as one from lock_folder().
    static const std::string unknown;
    for (const auto& [open_handle, name] : m_open)
        if (open_handle == handle)
            return name;
    return unknown;
}

void ScriptedFileLayer::notify(Operation operation, const std::string& name) const
{
    if (on_call)
        on_call(operation, name);
}

text::Expected<FileHandle> ScriptedFileLayer::opened(Operation operation, const std::string& name,
    const std::function<text::Expected<FileHandle>()>& open)
{
    notify(operation, name);
    // Checked before open() runs, so a refused create_new leaves no file behind and no handle to
    // close.
    if (const auto* fault = failing(operation, name))
        return fault->cause;
    auto handle = open();
    if (handle)
        m_open.emplace_back(*handle, name);
    return handle;
}

text::Expected<FileHandle> ScriptedFileLayer::open_for_reading(const files::Folder& folder, const std::string& name)
{
    return opened(Operation::OpenForReading, name, [&] { return real().open_for_reading(folder, name); });
}

text::Expected<FileHandle> ScriptedFileLayer::open_for_writing(const files::Folder& folder, const std::string& name)
{
    return opened(Operation::OpenForWriting, name, [&] { return real().open_for_writing(folder, name); });
}

text::Expected<FileHandle> ScriptedFileLayer::create_new(
    const files::Folder& folder, const std::string& name, const std::string& permissions_of)
{
    return opened(Operation::CreateNew, name, [&] { return real().create_new(folder, name, permissions_of); });
}

text::Expected<std::int64_t> ScriptedFileLayer::read(FileHandle handle, char* buffer, std::int64_t size)
{
    const auto& name = name_of(handle);
    notify(Operation::Read, name);
    if (const auto* fault = fault_for(Operation::Read, name)) {
        if (fault->value < 0)
            return fault->cause;
        // Zero or more caps each read: with 3, a request for 4096 bytes brings at most 3, and the
        // caller has to ask again.
        return real().read(handle, buffer, std::min(size, fault->value));
    }
    return real().read(handle, buffer, size);
}

text::Status ScriptedFileLayer::write(FileHandle handle, const char* bytes, std::int64_t count)
{
    const auto& name = name_of(handle);
    notify(Operation::Write, name);
    if (const auto* fault = fault_for(Operation::Write, name)) {
        // Counted per call, not per file. With count 100, value 5 writes 5 bytes and value 1 from
        // the end writes 99; the clamp keeps a value above count from reading past the buffer.
        const auto kept = fault->counted_from_end ? count - fault->value : fault->value;
        const auto written = std::clamp<std::int64_t>(kept, 0, count);
        // A fault that leaves room for the whole count does not fail the write, and a failure of
        // the real write is returned ahead of the scripted cause.
        if (const auto status = real().write(handle, bytes, written); !status || written == count)
            return status;
        return fault->cause;
    }
    return real().write(handle, bytes, count);
}

text::Status ScriptedFileLayer::close(FileHandle handle)
{
    // A copy, since name_of() returns a reference into m_open, whose entry is erased before the
    // name is used again.
    const std::string name = name_of(handle);
    notify(Operation::Close, name);
    std::erase_if(m_open, [handle](const auto& open) { return open.first == handle; });
    // Done even when a fault follows, so that the handle is not leaked. The fault's value is then
    // the error number returned, and its cause is not used.
    const auto status = real().close(handle);
    if (const auto* fault = fault_for(Operation::Close, name))
        return text::posix_error(static_cast<int>(fault->value));
    return status;
}

text::Expected<files::OpenedFile> ScriptedFileLayer::open_existing_for_writing(
    const files::Folder& folder, const std::string& name)
{
    notify(Operation::OpenExisting, name);
    if (const auto* fault = failing(Operation::OpenExisting, name))
        return fault->cause;
    auto opened = real().open_existing_for_writing(folder, name);
    if (opened)
        m_open.emplace_back(opened->handle, name);
    return opened;
}

text::Status ScriptedFileLayer::hard_link(
    const files::Folder& folder, const std::string& existing, const std::string& new_name)
{
    notify(Operation::HardLink, new_name);
    if (const auto* fault = failing(Operation::HardLink, new_name))
        return fault->cause;
    return real().hard_link(folder, existing, new_name);
}

text::Status ScriptedFileLayer::flush(FileHandle handle)
{
    const auto& name = name_of(handle);
    notify(Operation::Flush, name);
    // The real flush runs even when a fault follows, which then replaces its result.
    const auto flushed = real().flush(handle);
    if (const auto* fault = failing(Operation::Flush, name))
        return fault->cause;
    return flushed;
}

text::Status ScriptedFileLayer::flush_folder(const files::Folder& folder, const std::string& name)
{
    notify(Operation::FlushFolder, name);
    if (const auto* fault = failing(Operation::FlushFolder, name))
        return fault->cause;
    return real().flush_folder(folder, name);
}

text::Expected<std::optional<FileHandle>> ScriptedFileLayer::lock_folder(
    const files::Folder& folder, const std::string& name, int wait_milliseconds)
{
    notify(Operation::LockFolder, name);
    // A refused lock is a success holding no handle, not an error, so the fault's cause is not
    // used.
    if (failing(Operation::LockFolder, name))
        return std::optional<FileHandle>();
    return real().lock_folder(folder, name, wait_milliseconds);
}

text::Status ScriptedFileLayer::rename_over(const files::Folder& folder, const std::string& from, const std::string& to)
{
    notify(Operation::RenameOver, to);
    if (const auto* fault = failing(Operation::RenameOver, to))
        return fault->cause;
    return real().rename_over(folder, from, to);
}

text::Status ScriptedFileLayer::exchange(const files::Folder&, const std::string&, const std::string&)
{
    // Fails whatever the faults are, with neither a notification nor a real exchange.
    return text::posix_error(EINVAL);
}

text::Status ScriptedFileLayer::remove(const files::Folder& folder, const std::string& name)
{
    notify(Operation::Remove, name);
    if (const auto* fault = failing(Operation::Remove, name))
        return fault->cause;
    return real().remove(folder, name);
}

}
