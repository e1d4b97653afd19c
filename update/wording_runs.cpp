#include "update/wording_runs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

namespace update {

namespace {

std::uint64_t hash_of(std::string_view wording)
{
    return std::hash<std::string_view> {}(wording);
}

}

void WordingRuns::assign(std::span<const std::string_view> wordings, std::span<const std::uint32_t> text_ranks,
    std::span<const std::uint32_t> sorted_ranks)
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

    // At most half full, so that probe runs stay short.
    m_slots.assign(std::bit_ceil(2 * distinct + 2), Slot {});
    const auto mask = m_slots.size() - 1;
    std::vector<bool> placed(distinct, false);
    for (std::size_t k = 0; k < wordings.size(); ++k) {
        const auto rank = text_ranks[k];
        if (placed[rank])
            continue;
        placed[rank] = true;
        const auto hash = hash_of(wordings[k]);
        auto place = hash & mask;
        while (m_slots[place].bytes)
            place = (place + 1) & mask;
        m_slots[place] = { wordings[k].data(), static_cast<std::uint32_t>(wordings[k].size()),
            static_cast<std::uint32_t>(hash >> 32), runs[rank] };
    }
}

std::optional<EntryRun> WordingRuns::run_of(std::string_view key) const
{
    if (m_slots.empty())
        return std::nullopt;
    const auto hash = hash_of(key);
    return run_from(hash & (m_slots.size() - 1), hash, key);
}

std::optional<EntryRun> WordingRuns::run_from(std::size_t place, std::uint64_t hash, std::string_view key) const
{
    const auto mask = m_slots.size() - 1;
    const auto bits = static_cast<std::uint32_t>(hash >> 32);
    for (; m_slots[place].bytes; place = (place + 1) & mask) {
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
    const auto mask = m_slots.size() - 1;
    std::uint64_t hashes[GROUP];
    for (std::size_t first = 0; first < keys.size(); first += GROUP) {
        const auto count = std::min(GROUP, keys.size() - first);
        for (std::size_t k = 0; k < count; ++k) {
            hashes[k] = hash_of(keys[first + k]);
            __builtin_prefetch(&m_slots[hashes[k] & mask]);
        }
        for (std::size_t k = 0; k < count; ++k)
            if (const auto* bytes = m_slots[hashes[k] & mask].bytes)
                __builtin_prefetch(bytes);
        for (std::size_t k = 0; k < count; ++k)
            runs[first + k] = run_from(hashes[k] & mask, hashes[k], keys[first + k]);
    }
}

}
