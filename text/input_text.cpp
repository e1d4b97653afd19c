#include "text/input_text.h"

namespace text {

InputText::InputText(Text text)
    : m_held(std::move(text))
    , m_view(m_held)
{
}

InputText::InputText(InputText&& other) noexcept
{
    *this = std::move(other);
}

InputText& InputText::operator=(InputText&& other) noexcept
{
    if (this == &other)
        return *this;
    // A short string's bytes lie inside it and move with it, so the view
    // is made again from the moved string.
    m_held = std::move(other.m_held);
    m_view = m_held;
    other.m_held.clear();
    other.m_view = {};
    return *this;
}

}
