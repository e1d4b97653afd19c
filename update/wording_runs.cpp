#include "update/wording_runs.h"

#include "text/compiler_builtins.h"

#include <algorithm>
#include <cstring>

namespace update {

namespace {

// The low half of a hash scaled to the table: the high half stays for
// telling wordings apart in a slot.
std::size_t place_of(std::uint64_t hash, std::size_t slots)
{
    return static_cast<std::size_t>((hash & 0xFFFFFFFFu) * slots >> 32);
}

}

bool WordingRuns::hold(std::span<const std::string_view> wordings, const HashKey& key)
{
    m_key = key;
    // Two thirds full at most, so that probe runs stay short, even when no
    // wording repeats.
    m_slots.assign(wordings.size() + wordings.size() / 2 + 1, Slot {});
    bool repeats = false;
    // In groups, as for lookups: every wording's slot is asked for from
    // memory before any is filled.
    constexpr std::size_t GROUP = 16;
    std::uint64_t hashes[GROUP];
    std::size_t places[GROUP];
    for (std::size_t first = 0; first < wordings.size(); first += GROUP) {
        const auto count = std::min(GROUP, wordings.size() - first);
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = hash_of(wordings[first + k]);
            places[k] = place_of(hashes[k], m_slots.size());
            text::builtins::prefetch(&m_slots[places[k]]);
        }
        for (std::size_t k = 0; k < count; ++k) {
            const auto wording = wordings[first + k];
            const auto bits = static_cast<std::uint32_t>(hashes[k] >> 32);
            auto place = places[k];
            bool held = false;
            for (; m_slots[place].bytes; place = next_place(place)) {
                const auto& slot = m_slots[place];
                if (slot.hash_bits == bits && slot.size == wording.size()
                    && std::memcmp(slot.bytes, wording.data(), wording.size()) == 0) {
                    held = true;
                    break;
                }
            }
            repeats = repeats || held;
            if (!held)
                m_slots[place] = { wording.data(), static_cast<std::uint32_t>(wording.size()), bits,
                    { static_cast<std::int32_t>(first + k), -1 } };
        }
    }
    return repeats;
}

void WordingRuns::place_runs(std::span<const std::uint32_t> text_ranks, std::span<const std::uint32_t> sorted_ranks)
{
    const std::size_t distinct = sorted_ranks.empty() ? 0 : sorted_ranks.back() + 1;
    std::vector<EntryRun> runs(distinct);
    for (std::size_t k = 0; k < sorted_ranks.size(); ++k) {
        const auto entry = static_cast<std::int32_t>(k + 1);
        auto& run = runs[sorted_ranks[k]];
        if (run.first == 0)
            run.first = entry;
        run.last = entry;
    }
    for (auto& slot : m_slots)
        if (slot.bytes)
            slot.run = runs[text_ranks[static_cast<std::size_t>(slot.run.first)]];
}

std::optional<EntryRun> WordingRuns::run_of(std::string_view key) const
{
    if (m_slots.empty())
        return std::nullopt;
    const auto hash = hash_of(key);
    return run_from(place_of(hash, m_slots.size()), hash, key);
}

std::optional<EntryRun> WordingRuns::run_from(std::size_t place, std::uint64_t hash, std::string_view key) const
{
    const auto bits = static_cast<std::uint32_t>(hash >> 32);
    for (; m_slots[place].bytes; place = next_place(place)) {
        const auto& slot = m_slots[place];
        if (slot.hash_bits == bits && slot.size == key.size()
            && std::memcmp(slot.bytes, key.data(), key.size()) == 0)
            return slot.run;
    }
    return std::nullopt;
}

void WordingRuns::runs_of(std::span<const std::string_view> keys, std::span<std::optional<EntryRun>> runs) const
{
    if (m_slots.empty()) {
        std::fill(runs.begin(), runs.end(), std::nullopt);
        return;
    }
    // In groups: first every key's slot is asked for, then the wording each
    // slot views, and only then is anything compared.
    constexpr std::size_t GROUP = 16;
    std::uint64_t hashes[GROUP];
    std::size_t places[GROUP];
    for (std::size_t first = 0; first < keys.size(); first += GROUP) {
        const auto count = std::min(GROUP, keys.size() - first);
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = hash_of(keys[first + k]);
            places[k] = place_of(hashes[k], m_slots.size());
            text::builtins::prefetch(&m_slots[places[k]]);
        }
        // Every line of the wording, which the comparison reads whole.
        for (std::size_t k = 0; k < count; ++k) {
            const auto& slot = m_slots[places[k]];
            if (slot.bytes)
                for (std::size_t line = 0; line < slot.size; line += 64)
                    text::builtins::prefetch(slot.bytes + line);
        }
        for (std::size_t k = 0; k < count; ++k)
            runs[first + k] = run_from(places[k], hashes[k], keys[first + k]);
    }
}

}
