/*
 * Forwards file operations, with arguments and results unchanged, to the layer that
 * files::system_file_layer() returns. Each override calls the same operation of real() and none
 * calls a sibling, so a derived layer that changes one operation leaves the rest as they were:
 * overriding rename_over has no effect on exchange. The class holds no state, so a derived layer
 * that follows handles by name keeps that record itself. Failures travel back in the returned
 * Expected, Status or optional, for the caller to judge.
 */
#pragma once

#include "files/file_layer.h"

namespace testing_support {

// A file layer that passes every call to the real one: the base of the
// test layers that change a few of them.
class PassThroughFileLayer : public files::FileLayer {
public:
    text::Expected<files::FileHandle> open_for_reading(const files::Folder& folder, const std::string& name) override
    {
        return real().open_for_reading(folder, name);
    }
    text::Expected<files::FileHandle> open_for_writing(const files::Folder& folder, const std::string& name) override
    {
        return real().open_for_writing(folder, name);
    }
    text::Expected<std::int64_t> read(files::FileHandle handle, char* buffer, std::int64_t size) override
    {
        return real().read(handle, buffer, size);
    }
    // The Status does not tell how many bytes went out, so a derived layer that cuts a write short
    // has to return a failure itself.
    text::Status write(files::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        return real().write(handle, bytes, count);
    }
    text::Status close(files::FileHandle handle) override { return real().close(handle); }
    std::optional<std::int64_t> size_hint(files::FileHandle handle) override { return real().size_hint(handle); }
    std::optional<files::FileStamp> stamp(files::FileHandle handle) override { return real().stamp(handle); }
    files::FileKind kind_of(const files::Folder& folder, const std::string& name) override
    {
        return real().kind_of(folder, name);
    }
    text::Expected<files::OpenedFile> open_existing_for_writing(
        const files::Folder& folder, const std::string& name) override
    {
        return real().open_existing_for_writing(folder, name);
    }
    // Two levels of result: a failure in the Expected, or a success whose optional may be empty. A
    // caller must test the outer one before it looks at the inner.
    text::Expected<std::optional<std::string>> link_content(
        const files::Folder& folder, const std::string& name) override
    {
        return real().link_content(folder, name);
    }
    std::optional<int> own_descriptor_named(const std::string& name) override
    {
        return real().own_descriptor_named(name);
    }
    text::Expected<files::FileHandle> open_own_descriptor(int number) override
    {
        return real().open_own_descriptor(number);
    }
    text::Status hard_link(
        const files::Folder& folder, const std::string& existing, const std::string& new_name) override
    {
        return real().hard_link(folder, existing, new_name);
    }
    text::Status flush(files::FileHandle handle) override { return real().flush(handle); }
    text::Status flush_folder(const files::Folder& folder, const std::string& name) override
    {
        return real().flush_folder(folder, name);
    }
    // Here too the Expected and the optional say different things: ScriptedFileLayer, for one,
    // answers a refused lock with a success that holds no handle.
    text::Expected<std::optional<files::FileHandle>> lock_folder(
        const files::Folder& folder, const std::string& name, int wait_milliseconds) override
    {
        return real().lock_folder(folder, name, wait_milliseconds);
    }
    void unlock_folder(files::FileHandle lock) override { real().unlock_folder(lock); }
    text::Expected<files::FileHandle> create_new(
        const files::Folder& folder, const std::string& name, const std::string& permissions_of) override
    {
        return real().create_new(folder, name, permissions_of);
    }
    text::Status rename_over(const files::Folder& folder, const std::string& from, const std::string& to) override
    {
        return real().rename_over(folder, from, to);
    }
    text::Status exchange(const files::Folder& folder, const std::string& first, const std::string& second) override
    {
        return real().exchange(folder, first, second);
    }
    text::Status remove(const files::Folder& folder, const std::string& name) override
    {
        return real().remove(folder, name);
    }
    bool same_file(const files::Folder& folder, const std::string& first, const std::string& second) override
    {
        return real().same_file(folder, first, second);
    }
    text::Expected<files::Folder> open_folder(const files::Folder& from, const std::string& name) override
    {
        return real().open_folder(from, name);
    }
    void supply_pages(void* buffer, std::size_t size) override { real().supply_pages(buffer, size); }
    void reserve_room(files::FileHandle handle, std::int64_t size) override { real().reserve_room(handle, size); }

protected:
    // Protected, so that an override in a derived layer can still ask for the usual effect, before
    // or after its own change.
    static files::FileLayer& real() { return files::system_file_layer(); }
};

}
