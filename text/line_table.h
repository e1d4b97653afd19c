#pragma once

#include <cassert>
#include <string_view>
#include <vector>

namespace text {

// Capacity of every line table: slots 1 to MAX_LIGNES.
inline constexpr int MAX_LIGNES = 100000;

// A fixed-capacity table of lines, numbered from 1. A slot is a view into
// the text that was split; whoever owns the table keeps that text alive as
// long as the slots are read. Slots above the current line count keep
// whatever an earlier split left there and are never read.
class LineTable {
public:
    // The slots are taken from memory at the first store: a table that is
    // only swapped with another, or never filled, costs none.
    LineTable() = default;

    // Throws RangeFailure for a slot beyond MAX_LIGNES: the one checked
    // store of the system.
    void store(int slot, std::string_view line)
    {
        if (slot < 1 || slot > MAX_LIGNES)
            throw_range_failure();
        if (m_slots.empty())
            m_slots.resize(MAX_LIGNES + 1);
        m_slots[static_cast<std::size_t>(slot)] = line;
    }

    std::string_view operator[](int slot) const
    {
        assert(slot >= 1 && slot <= MAX_LIGNES);
        return m_slots.empty() ? std::string_view() : m_slots[static_cast<std::size_t>(slot)];
    }

    // Asks memory for a slot ahead of reading it, when slots are read in
    // an order that the hardware cannot guess.
    void prefetch(int slot) const
    {
        if (!m_slots.empty())
            __builtin_prefetch(&m_slots[static_cast<std::size_t>(slot)]);
    }

    void swap(LineTable& other) noexcept { m_slots.swap(other.m_slots); }

private:
    [[noreturn]] static void throw_range_failure();

    std::vector<std::string_view> m_slots;
};

}
