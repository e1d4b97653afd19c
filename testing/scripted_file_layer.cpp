#include "testing/scripted_file_layer.h"

#include <algorithm>

namespace testing_support {

using text::FileHandle;
using text::posix_file_layer;

ScriptedFileLayer::ScriptedFileLayer()
    : m_installed(*this)
{
}

ScriptedFileLayer::~ScriptedFileLayer() = default;

const ScriptedFileLayer::Fault* ScriptedFileLayer::fault_for(Operation operation, const std::string& name) const
{
    for (const auto& fault : m_faults)
        if (fault.operation == operation && fault.file == name)
            return &fault;
    return nullptr;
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

std::optional<FileHandle> ScriptedFileLayer::open_for_reading(const std::string& name)
{
    notify(Operation::OpenForReading, name);
    if (fault_for(Operation::OpenForReading, name))
        return std::nullopt;
    auto handle = posix_file_layer().open_for_reading(name);
    if (handle)
        m_open.emplace_back(*handle, name);
    return handle;
}

std::optional<FileHandle> ScriptedFileLayer::open_for_writing(const std::string& name)
{
    notify(Operation::OpenForWriting, name);
    if (fault_for(Operation::OpenForWriting, name))
        return std::nullopt;
    auto handle = posix_file_layer().open_for_writing(name);
    if (handle)
        m_open.emplace_back(*handle, name);
    return handle;
}

std::int64_t ScriptedFileLayer::read(FileHandle handle, char* buffer, std::int64_t size)
{
    const auto& name = name_of(handle);
    notify(Operation::Read, name);
    if (const auto* fault = fault_for(Operation::Read, name)) {
        if (fault->value < 0)
            return fault->value;
        return posix_file_layer().read(handle, buffer, std::min(size, fault->value));
    }
    return posix_file_layer().read(handle, buffer, size);
}

std::int64_t ScriptedFileLayer::write(FileHandle handle, const char* bytes, std::int64_t count)
{
    const auto& name = name_of(handle);
    notify(Operation::Write, name);
    if (const auto* fault = fault_for(Operation::Write, name)) {
        const auto kept = fault->counted_from_end ? count - fault->value : fault->value;
        const auto written = std::clamp<std::int64_t>(kept, 0, count);
        return posix_file_layer().write(handle, bytes, written);
    }
    return posix_file_layer().write(handle, bytes, count);
}

std::uint16_t ScriptedFileLayer::close(FileHandle handle)
{
    const std::string name = name_of(handle);
    notify(Operation::Close, name);
    std::erase_if(m_open, [handle](const auto& open) { return open.first == handle; });
    const auto code = posix_file_layer().close(handle);
    if (const auto* fault = fault_for(Operation::Close, name))
        return static_cast<std::uint16_t>(fault->value);
    return code;
}

std::optional<std::int64_t> ScriptedFileLayer::size_hint(FileHandle handle)
{
    return posix_file_layer().size_hint(handle);
}

}
