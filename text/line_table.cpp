#include "text/line_table.h"

#include "text/range_failure.h"

#include <algorithm>

namespace text {

void LineTable::throw_range_failure()
{
    throw RangeFailure();
}

void LineTable::view(std::string_view text)
{
    // The slots of the text viewed so far that lie above those of every
    // text before it join them; earlier texts whose slots they all cover
    // are forgotten.
    if (m_viewed > 0) {
        std::erase_if(m_earlier, [&](const EarlierText& earlier) { return earlier.last_slot <= m_viewed; });
        m_earlier.insert(m_earlier.begin(), { m_viewed, m_text });
    }
    m_text = text.data();
    m_viewed = 0;
}

const char* LineTable::earlier_text(int slot) const
{
    for (const auto& earlier : m_earlier)
        if (slot <= earlier.last_slot)
            return earlier.text;
    return nullptr;
}

void LineTable::reserve(int lines)
{
    const auto wanted = std::clamp(lines, 0, MAX_LIGNES);
    if (wanted > m_room)
        make_room(wanted);
}

void LineTable::make_room(int slot)
{
    // Doubling keeps the copies of a table that grows slot by slot to about
    // its own size.
    const auto room = std::min(MAX_LIGNES, std::max({ slot, 2 * m_room, 64 }));
    auto slots = std::make_unique_for_overwrite<Slot[]>(static_cast<std::size_t>(room) + 1);
    if (m_stored > 0)
        std::copy(m_slots.get() + 1, m_slots.get() + m_stored + 1, slots.get() + 1);
    m_slots = std::move(slots);
    m_room = room;
}

}
