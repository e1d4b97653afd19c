#include "text/input_text.h"

#include "text/file_layer.h"

namespace text {

InputText::InputText(Text text)
    : m_held(std::move(text))
    , m_view(m_held)
{
}

InputText::InputText(const MappedBytes& mapping)
    : m_view(mapping.bytes.data(), mapping.bytes.size())
    , m_unmap(mapping.unmap)
    , m_lost_pages(mapping.lost_pages)
{
}

InputText::~InputText()
{
    release();
}

InputText::InputText(InputText&& other) noexcept
{
    *this = std::move(other);
}

InputText& InputText::operator=(InputText&& other) noexcept
{
    if (this == &other)
        return *this;
    release();
    // A held string's bytes may move with it (a short one lies inside it),
    // so the view is made again from the moved string.
    m_unmap = std::exchange(other.m_unmap, nullptr);
    m_lost_pages = std::exchange(other.m_lost_pages, nullptr);
    if (m_unmap) {
        m_view = std::exchange(other.m_view, {});
    } else {
        m_held = std::move(other.m_held);
        m_view = m_held;
        other.m_held.clear();
        other.m_view = {};
    }
    return *this;
}

bool InputText::intact() const
{
    return !m_lost_pages || !m_lost_pages({ m_view.data(), m_view.size() });
}

void InputText::release() noexcept
{
    if (m_unmap)
        m_unmap({ m_view.data(), m_view.size() });
    m_unmap = nullptr;
    m_lost_pages = nullptr;
    m_held.clear();
    m_view = {};
}

}
