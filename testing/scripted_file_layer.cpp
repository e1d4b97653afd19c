#include "testing/scripted_file_layer.h"

#include <algorithm>

namespace testing_support {

using text::FileHandle;

namespace {

bool names(const std::string& file, const std::string& name)
{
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

bool ScriptedFileLayer::fails(Operation operation, const std::string& name)
{
    for (std::size_t k = 0; k < m_faults.size(); ++k) {
        const auto& fault = m_faults[k];
        if (fault.operation != operation || !names(fault.file, name))
            continue;
        if (fault.value > 0 && m_failures[k] >= fault.value)
            continue;
        ++m_failures[k];
        return true;
    }
    return false;
}

const std::string& ScriptedFileLayer::name_of(FileHandle handle) const
{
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

std::optional<FileHandle> ScriptedFileLayer::opened(Operation operation, const std::string& name,
    const std::function<std::optional<FileHandle>()>& open)
{
    notify(operation, name);
    if (fails(operation, name))
        return std::nullopt;
    auto handle = open();
    if (handle)
        m_open.emplace_back(*handle, name);
    return handle;
}

std::optional<FileHandle> ScriptedFileLayer::open_for_reading(const std::string& name)
{
    return opened(Operation::OpenForReading, name, [&] { return real().open_for_reading(name); });
}

std::optional<FileHandle> ScriptedFileLayer::open_for_writing(const std::string& name)
{
    return opened(Operation::OpenForWriting, name, [&] { return real().open_for_writing(name); });
}

std::optional<FileHandle> ScriptedFileLayer::create_new(const std::string& name, const std::string& permissions_of)
{
    return opened(Operation::CreateNew, name, [&] { return real().create_new(name, permissions_of); });
}

std::int64_t ScriptedFileLayer::read(FileHandle handle, char* buffer, std::int64_t size)
{
    const auto& name = name_of(handle);
    notify(Operation::Read, name);
    if (const auto* fault = fault_for(Operation::Read, name)) {
        if (fault->value < 0)
            return fault->value;
        return real().read(handle, buffer, std::min(size, fault->value));
    }
    return real().read(handle, buffer, size);
}

std::int64_t ScriptedFileLayer::write(FileHandle handle, const char* bytes, std::int64_t count)
{
    const auto& name = name_of(handle);
    notify(Operation::Write, name);
    if (const auto* fault = fault_for(Operation::Write, name)) {
        const auto kept = fault->counted_from_end ? count - fault->value : fault->value;
        const auto written = std::clamp<std::int64_t>(kept, 0, count);
        return real().write(handle, bytes, written);
    }
    return real().write(handle, bytes, count);
}

std::uint16_t ScriptedFileLayer::close(FileHandle handle)
{
    const std::string name = name_of(handle);
    notify(Operation::Close, name);
    std::erase_if(m_open, [handle](const auto& open) { return open.first == handle; });
    const auto code = real().close(handle);
    if (const auto* fault = fault_for(Operation::Close, name))
        return static_cast<std::uint16_t>(fault->value);
    return code;
}

bool ScriptedFileLayer::may_write(const std::string& name)
{
    notify(Operation::MayWrite, name);
    return !fails(Operation::MayWrite, name) && real().may_write(name);
}

bool ScriptedFileLayer::rename_over(const std::string& from, const std::string& to)
{
    notify(Operation::RenameOver, to);
    return !fails(Operation::RenameOver, to) && real().rename_over(from, to);
}

bool ScriptedFileLayer::remove(const std::string& name)
{
    notify(Operation::Remove, name);
    return !fails(Operation::Remove, name) && real().remove(name);
}

}
