#pragma once

#include "text/text.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

namespace text {

struct MappedBytes;

// The whole text of an input file, which tables view as long as it lives:
// either bytes held in memory, or a read-only mapping of the file that a
// file layer gave. A mapping costs neither the copy of the file nor fresh
// memory to hold it. Moving the text never moves its bytes.
class InputText {
public:
    InputText() = default;
    // Holds the bytes of text.
    explicit InputText(Text text);
    // Views a mapping, and unmaps it when the text ends.
    explicit InputText(const MappedBytes& mapping);
    ~InputText();

    InputText(InputText&& other) noexcept;
    InputText& operator=(InputText&& other) noexcept;
    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;

    std::string_view view() const { return m_view; }
    operator std::string_view() const { return m_view; }
    const char* data() const { return m_view.data(); }
    std::size_t size() const { return m_view.size(); }
    bool empty() const { return m_view.empty(); }

    // Whether the bytes are still those of the file as it was read. The
    // pages of a mapping go when another program shrinks the file: the
    // layer then puts zeros in their place, which nothing made from the text
    // may keep.
    bool intact() const;

private:
    void release() noexcept;

    Text m_held;
    std::string_view m_view;
    // Both null when the bytes are held.
    void (*m_unmap)(std::span<const char>) = nullptr;
    bool (*m_lost_pages)(std::span<const char>) = nullptr;
};

}
