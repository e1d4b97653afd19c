#include "suggestions/similar_wordings.h"

#include "suggestions/common_subsequence.h"
#include "suggestions/folded_text.h"
#include "suggestions/percent.h"
#include "suggestions/trigrams.h"

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>

namespace suggestions {

namespace {

// Each old wording is indexed under this many of its trigram buckets, the
// rarest in the old file: rare trigrams tell wordings apart and keep the
// lists short, and a wording alike enough to be shown shares most of them.
constexpr std::size_t SKETCH_SIZE = 12;

// A wording visits at most this many list entries, rarest lists first,
// and compares exactly at most this many of the candidates they give.
constexpr std::size_t POSTING_BUDGET = 2048;
constexpr std::size_t EXACT_CANDIDATES = 24;

// Hits of the candidates met in the lists, in an open-addressed table that
// is never more than half full.
class HitTable {
public:
    HitTable()
        : m_slots(2 * POSTING_BUDGET)
    {
    }

    void add(std::uint32_t candidate)
    {
        std::size_t slot = (candidate * 0x9E3779B1u) & (m_slots.size() - 1);
        while (m_slots[slot].hits != 0 && m_slots[slot].candidate != candidate)
            slot = (slot + 1) & (m_slots.size() - 1);
        if (m_slots[slot].hits++ == 0) {
            m_slots[slot].candidate = candidate;
            m_used.push_back(static_cast<std::uint32_t>(slot));
        }
    }

    template <typename F>
    void for_each(F&& f) const
    {
        for (auto slot : m_used)
            f(m_slots[slot].candidate, m_slots[slot].hits);
    }

private:
    struct Slot {
        std::uint32_t candidate = 0;
        std::uint32_t hits = 0;
    };
    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> m_used;
};

bool before(const Suggestion& a, const Suggestion& b)
{
    return a.percent != b.percent ? a.percent > b.percent : a.candidate < b.candidate;
}

}

SimilarWordings::SimilarWordings(std::vector<std::string_view> old_wordings)
    : m_old(std::move(old_wordings))
    , m_folded_length(m_old.size())
    , m_sketch_size(m_old.size())
    , m_start(BUCKET_COUNT + 1, 0)
{
    const std::size_t count = m_old.size();
    // How many old wordings hold each bucket; stamps keep a wording from
    // counting a bucket twice.
    std::vector<std::uint32_t> stamp(BUCKET_COUNT, 0);
    std::vector<std::uint32_t> holders(BUCKET_COUNT, 0);
    std::string folded;
    for (std::size_t i = 0; i < count; ++i) {
        fold_into(m_old[i], folded);
        m_folded_length[i] = static_cast<std::uint32_t>(folded.size());
        const auto mark = static_cast<std::uint32_t>(i + 1);
        for_each_trigram_bucket(folded, [&](std::uint32_t bucket) {
            if (stamp[bucket] != mark) {
                stamp[bucket] = mark;
                ++holders[bucket];
            }
        });
    }

    // Each wording's rarest buckets, then the lists of each bucket.
    std::vector<std::uint32_t> sketches;
    sketches.reserve(count * SKETCH_SIZE);
    std::vector<std::uint64_t> rarity;
    for (std::size_t i = 0; i < count; ++i) {
        fold_into(m_old[i], folded);
        const auto mark = static_cast<std::uint32_t>(count + i + 1);
        rarity.clear();
        for_each_trigram_bucket(folded, [&](std::uint32_t bucket) {
            if (stamp[bucket] != mark) {
                stamp[bucket] = mark;
                rarity.push_back(std::uint64_t { holders[bucket] } << 32 | bucket);
            }
        });
        const std::size_t kept = std::min(SKETCH_SIZE, rarity.size());
        std::nth_element(rarity.begin(), rarity.begin() + static_cast<std::ptrdiff_t>(kept), rarity.end());
        for (std::size_t k = 0; k < kept; ++k) {
            const auto bucket = static_cast<std::uint32_t>(rarity[k]);
            sketches.push_back(bucket);
            ++m_start[bucket + 1];
        }
        m_sketch_size[i] = static_cast<std::uint8_t>(kept);
    }
    for (std::uint32_t b = 0; b < BUCKET_COUNT; ++b)
        m_start[b + 1] += m_start[b];
    m_postings.resize(sketches.size());
    std::vector<std::uint32_t> next(m_start.begin(), m_start.end() - 1);
    std::size_t at = 0;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t k = 0; k < m_sketch_size[i]; ++k)
            m_postings[next[sketches[at++]]++] = static_cast<std::uint32_t>(i);
}

std::vector<Suggestion> SimilarWordings::most_similar(std::string_view wording, std::size_t at_most) const
{
    std::vector<Suggestion> found;
    if (at_most == 0)
        return found;
    wording = trimmed(wording);
    std::string folded;
    fold_into(wording, folded);

    // The wording's buckets that index some old wording, shortest list first.
    std::vector<std::uint64_t> lists;
    for_each_trigram_bucket(folded, [&](std::uint32_t bucket) {
        const std::uint64_t length = m_start[bucket + 1] - m_start[bucket];
        if (length != 0)
            lists.push_back(length << 32 | bucket);
    });
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());

    HitTable hits;
    std::size_t visited = 0;
    for (auto list : lists) {
        if (visited == POSTING_BUDGET)
            break;
        const auto bucket = static_cast<std::uint32_t>(list);
        const std::size_t taken = std::min<std::size_t>(list >> 32, POSTING_BUDGET - visited);
        for (std::size_t k = 0; k < taken; ++k)
            hits.add(m_postings[m_start[bucket] + k]);
        visited += taken;
    }

    // Candidates by the share of their trigrams that the wording holds, as
    // far as their sketch tells, weighed against both lengths.
    struct Candidate {
        double estimate;
        std::uint32_t index;
    };
    std::vector<Candidate> candidates;
    const double length = static_cast<double>(folded.size());
    hits.for_each([&](std::uint32_t index, std::uint32_t hit_count) {
        const double other = m_folded_length[index];
        if (200 * std::min(length, other) < SUGGESTION_THRESHOLD * (length + other) && m_old[index] != wording)
            return; // too different in length to be shown
        const double shared = hit_count * other / m_sketch_size[index];
        candidates.push_back({ 2 * shared / (length + other), index });
    });
    const std::size_t compared = std::min(EXACT_CANDIDATES, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(compared),
        candidates.end(), [](const Candidate& a, const Candidate& b) {
            return a.estimate != b.estimate ? a.estimate > b.estimate : a.index < b.index;
        });

    const SubsequencePattern pattern(folded);
    std::string other;
    for (std::size_t c = 0; c < compared; ++c) {
        const auto index = candidates[c].index;
        const std::string_view old_wording = trimmed(m_old[index]);
        int percent = 100;
        if (old_wording != wording) {
            fold_into(old_wording, other);
            percent = percent_of_different(pattern.common_length(other), folded.size(), other.size());
        }
        if (percent >= SUGGESTION_THRESHOLD)
            found.push_back({ index, percent });
    }
    std::sort(found.begin(), found.end(), before);
    if (found.size() > at_most)
        found.resize(at_most);
    return found;
}

std::vector<std::vector<Suggestion>> SimilarWordings::most_similar_each(const std::vector<std::string_view>& wordings,
                                                                       std::size_t at_most) const
{
    std::vector<std::vector<Suggestion>> found(wordings.size());
    // Blocks of wordings handed out in turn to as many threads as cores.
    constexpr std::size_t BLOCK = 64;
    std::atomic<std::size_t> next_block { 0 };
    const auto work = [&] {
        for (;;) {
            const std::size_t first = BLOCK * next_block.fetch_add(1);
            if (first >= wordings.size())
                return;
            const std::size_t last = std::min(wordings.size(), first + BLOCK);
            for (std::size_t k = first; k < last; ++k)
                found[k] = most_similar(wordings[k], at_most);
        }
    };
    const std::size_t blocks = (wordings.size() + BLOCK - 1) / BLOCK;
    const std::size_t helpers = std::min<std::size_t>(std::max(1u, std::thread::hardware_concurrency()), blocks) - (blocks > 0);
    std::vector<std::jthread> threads;
    for (std::size_t t = 0; t < helpers; ++t)
        threads.emplace_back(work);
    work();
    return found;
}

}
