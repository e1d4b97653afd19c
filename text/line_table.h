#pragma once

#include "text/compiler_builtins.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <string_view>
#include <utility>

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

    // Throws RangeFailure for a slot beyond MAX_LIGNES: the one checked
    // store of the system.
    void store(int slot, std::string_view line)
    {
        if (slot < 1 || slot > MAX_LIGNES)
            throw_range_failure();
        if (slot > m_room)
            make_room(slot);
        m_slots[slot] = { line.data(), line.size() };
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
        return { m_slots[slot].bytes, m_slots[slot].size };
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
        std::swap(m_room, other.m_room);
        std::swap(m_stored, other.m_stored);
    }

private:
    [[noreturn]] static void throw_range_failure();
    void make_room(int slot);

    // A view in two plain fields, so that room for slots is taken without
    // being cleared: a slot is read only once stored.
    struct Slot {
        const char* bytes;
        std::size_t size;
    };

    std::unique_ptr<Slot[]> m_slots;
    int m_room = 0;   // slots 1 to m_room exist
    int m_stored = 0; // the highest slot ever stored
};

}
