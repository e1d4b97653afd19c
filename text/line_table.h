#pragma once

#include "text/compiler_builtins.h"

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace text {

// Capacity of every line table: slots 1 to MAX_LIGNES.
inline constexpr int MAX_LIGNES = 100000;

// A fixed-capacity table of lines, numbered from 1. A slot is a view into
// the text that was split; whoever owns the table keeps that text alive as
// long as the slots are read. Slots above the current line count keep
// whatever an earlier split left there and are never read; a slot never
// stored reads as the empty line.
class LineTable {
public:
    // Memory for slots is taken as they are first stored, sized to the
    // texts split rather than to the capacity: a table that is only swapped
    // with another, never filled or filled with a few lines costs little.
    LineTable() = default;

    // Sets the text that the slots stored from now on view: every line
    // stored lies inside it. Slots stored before and not stored again keep
    // viewing the text they were stored from.
    void view(std::string_view text);

    // Throws RangeFailure for a slot beyond MAX_LIGNES: the one checked
    // store of the system. line lies inside the text given to view.
    void store(int slot, std::string_view line)
    {
        if (slot < 1 || slot > MAX_LIGNES)
            throw_range_failure();
        if (slot > m_room)
            make_room(slot);
        assert(line.empty() || (line.data() >= m_text && line.data() - m_text <= MAX_OFFSET));
        m_slots[slot] = { static_cast<std::uint32_t>(line.data() - m_text), static_cast<std::uint32_t>(line.size()) };
        if (slot > m_viewed)
            m_viewed = slot;
        if (slot > m_stored)
            m_stored = slot;
    }

    // Takes room for slots 1 to lines at once (at most MAX_LIGNES), when
    // the caller knows how many it may store: only a hint.
    void reserve(int lines);

    std::string_view operator[](int slot) const
    {
        assert(slot >= 1 && slot <= MAX_LIGNES);
        if (slot > m_stored)
            return {};
        const char* text = slot <= m_viewed ? m_text : earlier_text(slot);
        return { text + m_slots[slot].offset, m_slots[slot].size };
    }

    // Asks memory for a slot ahead of reading it, when slots are read in
    // an order that the hardware cannot guess.
    void prefetch(int slot) const
    {
        if (slot <= m_stored)
            builtins::prefetch(&m_slots[slot]);
    }

    void swap(LineTable& other) noexcept
    {
        m_slots.swap(other.m_slots);
        std::swap(m_text, other.m_text);
        std::swap(m_viewed, other.m_viewed);
        m_earlier.swap(other.m_earlier);
        std::swap(m_room, other.m_room);
        std::swap(m_stored, other.m_stored);
    }

private:
    [[noreturn]] static void throw_range_failure();
    void make_room(int slot);
    const char* earlier_text(int slot) const;

    // A view in two plain fields, so that room for slots is taken without
    // being cleared: a slot is read only once stored. Lines lie inside a
    // text no larger than what a read takes in, so an offset into it and a
    // size in 32 bits each halve a table of the largest files, which is
    // read and supplied with memory at every run.
    struct Slot {
        std::uint32_t offset;
        std::uint32_t size;
    };
    static constexpr std::ptrdiff_t MAX_OFFSET = 0xFFFFFFFF;

    // Slots 1 to m_viewed view m_text. Above them, slots stored from
    // earlier texts: each entry of m_earlier, the latest first, covers the
    // slots above the entries before it up to its own last slot.
    struct EarlierText {
        int last_slot;
        const char* text;
    };

    std::unique_ptr<Slot[]> m_slots;
    const char* m_text = nullptr;
    int m_viewed = 0;
    std::vector<EarlierText> m_earlier;
    int m_room = 0;   // slots 1 to m_room exist
    int m_stored = 0; // the highest slot ever stored
};

}
