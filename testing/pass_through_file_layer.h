#pragma once

#include "text/file_layer.h"

namespace testing_support {

// A file layer that passes every call to the real one: the base of the
// test layers that change a few of them.
class PassThroughFileLayer : public text::FileLayer {
public:
    text::Expected<text::FileHandle> open_for_reading(const std::string& name) override
    {
        return real().open_for_reading(name);
    }
    text::Expected<text::FileHandle> open_for_writing(const std::string& name) override
    {
        return real().open_for_writing(name);
    }
    text::Expected<std::int64_t> read(text::FileHandle handle, char* buffer, std::int64_t size) override
    {
        return real().read(handle, buffer, size);
    }
    text::Status write(text::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        return real().write(handle, bytes, count);
    }
    text::Status close(text::FileHandle handle) override { return real().close(handle); }
    std::optional<std::int64_t> size_hint(text::FileHandle handle) override { return real().size_hint(handle); }
    std::optional<text::FileStamp> stamp(text::FileHandle handle) override { return real().stamp(handle); }
    text::FileKind kind_of(const std::string& name) override { return real().kind_of(name); }
    text::Expected<text::OpenedFile> open_existing_for_writing(const std::string& name) override
    {
        return real().open_existing_for_writing(name);
    }
    text::Expected<std::optional<std::string>> link_content(const std::string& name) override
    {
        return real().link_content(name);
    }
    std::optional<int> own_descriptor_named(const std::string& name) override
    {
        return real().own_descriptor_named(name);
    }
    text::Expected<text::FileHandle> open_own_descriptor(int number) override
    {
        return real().open_own_descriptor(number);
    }
    text::Status hard_link(const std::string& existing, const std::string& new_name) override
    {
        return real().hard_link(existing, new_name);
    }
    text::Status flush(text::FileHandle handle) override { return real().flush(handle); }
    text::Status flush_folder(const std::string& folder) override { return real().flush_folder(folder); }
    text::Expected<std::optional<text::FileHandle>> lock_folder(const std::string& folder, int wait_milliseconds) override
    {
        return real().lock_folder(folder, wait_milliseconds);
    }
    void unlock_folder(text::FileHandle lock) override { real().unlock_folder(lock); }
    text::Expected<text::FileHandle> create_new(const std::string& name, const std::string& permissions_of) override
    {
        return real().create_new(name, permissions_of);
    }
    text::Status rename_over(const std::string& from, const std::string& to) override { return real().rename_over(from, to); }
    text::Status remove(const std::string& name) override { return real().remove(name); }
    bool same_file(const std::string& first, const std::string& second) override
    {
        return real().same_file(first, second);
    }
    void remove_if_interrupted(const std::string& name, const std::string& also) override
    {
        real().remove_if_interrupted(name, also);
    }
    text::Status change_folder(const std::string& name) override { return real().change_folder(name); }
    void supply_pages(void* buffer, std::size_t size) override { real().supply_pages(buffer, size); }
    void grow_heap_in_large_pages() override { real().grow_heap_in_large_pages(); }
    void stop_growing_heap_in_large_pages() override { real().stop_growing_heap_in_large_pages(); }
    void reserve_room(text::FileHandle handle, std::int64_t size) override { real().reserve_room(handle, size); }

protected:
    static text::FileLayer& real() { return text::system_file_layer(); }
};

}
