#pragma once

#include "text/text.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace text {

// The whole text of an input file, read into memory, which tables view as
// long as it lives and stays where it is. Moving it moves a short text's
// bytes, which lie inside the string, and keeps a long one's where they
// are: the view always follows the bytes, but a table made over the text
// before would not, so an owner whose tables view it holds it in one place
// (on the heap) rather than moving it.
class InputText {
public:
    InputText() = default;
    // Holds the bytes of text.
    explicit InputText(Text text);

    InputText(InputText&& other) noexcept;
    InputText& operator=(InputText&& other) noexcept;
    InputText(const InputText&) = delete;
    InputText& operator=(const InputText&) = delete;

    std::string_view view() const { return m_view; }
    operator std::string_view() const { return m_view; }
    const char* data() const { return m_view.data(); }
    std::size_t size() const { return m_view.size(); }
    bool empty() const { return m_view.empty(); }

private:
    Text m_held;
    std::string_view m_view;
};

}
