#include "suggestions/similar_wordings.h"

#include "suggestions/common_subsequence.h"
#include "suggestions/folded_text.h"
#include "suggestions/percent.h"
#include "suggestions/shared_work.h"
#include "suggestions/wording_keys.h"
#include "text/compiler_builtins.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <string>
#include <thread>

namespace suggestions {

namespace {

// A wording up to this folded length is looked up by its trigrams, a longer
// one by its long runs (see wording_keys.h): by every one of its own, so
// that it meets each old wording under all those they share that the old
// one is listed under. The longest old wording that
// can be shown for a short one is listed under its trigrams too.
constexpr std::size_t SHORT_WORDING = 32;
constexpr std::size_t LONGEST_FOR_SHORT = SHORT_WORDING * (200 - SUGGESTION_THRESHOLD) / SUGGESTION_THRESHOLD + 1;

// A wording visits at most this many list entries, shortest lists first,
// and compares exactly at most this many of the candidates they give.
constexpr std::size_t POSTING_BUDGET = 1024;
constexpr std::size_t EXACT_CANDIDATES = 16;
constexpr std::size_t WEIGHED = 4 * EXACT_CANDIDATES;
constexpr std::uint8_t MAX_HITS = 255;

// An old wording is listed under at most this many long runs, those of the
// least buckets, a sample that two alike long wordings draw alike, so that
// a paragraph costs no more than a few lines.
constexpr std::size_t MAX_KEYS = 256;

bool before(const Suggestion& a, const Suggestion& b)
{
    return a.percent != b.percent ? a.percent > b.percent : a.candidate < b.candidate;
}

}

SimilarWordings::SimilarWordings(std::vector<std::string_view> old_wordings)
    : m_old(std::move(old_wordings))
    , m_facts(m_old.size())
    // About sixteen buckets for each old wording: few enough to be counted
    // and summed in no time for a small file.
    , m_bucket_bits(std::clamp<unsigned>(static_cast<unsigned>(std::bit_width(m_old.size())) + 4, 10, MAX_BUCKET_BITS))
    , m_start((std::size_t { 1 } << m_bucket_bits) + 1, 0)
{
    const auto bucket_count = static_cast<std::uint32_t>(m_start.size() - 1);
    // The keys of each wording: the buckets it is listed under, the
    // trigrams' first, each once.
    const auto keys_of = [&](std::size_t i, std::string& folded, std::vector<std::uint32_t>& trigrams,
                             std::vector<std::uint32_t>& long_grams, std::vector<std::uint64_t>& hashes,
                             auto&& each) {
        fold_into(trimmed(m_old[i]), folded);
        if (folded.size() <= LONGEST_FOR_SHORT)
            listed_buckets(Gram::trigram, m_bucket_bits, folded, trigrams, hashes);
        else
            trigrams.clear();
        listed_buckets(Gram::long_run, m_bucket_bits, folded, long_grams, hashes);
        if (long_grams.size() > MAX_KEYS)
            long_grams.resize(MAX_KEYS);
        for (auto bucket : trigrams)
            each(bucket);
        for (auto bucket : long_grams)
            if (!std::binary_search(trigrams.begin(), trigrams.end(), bucket))
                each(bucket);
        return folded.size();
    };
    // The keys of each wording, worked out in parts side by side, with room
    // for about as many as the parts will have taken here, so that the lists
    // of keys do not grow in the threads' own heaps, which keep what they
    // free. There are more parts than threads, each thread taking the next
    // part left: parts of long wordings take longer, and no thread waits
    // for the one that met most.
    const std::size_t threads = threads_for(m_old.size(), 256);
    const std::size_t parts = 4 * threads;
    // The buckets are shared out in ranges, each range's lists counted and
    // filled by one thread, so that no two threads write the same place:
    // each part keeps the keys of each range apart, in the order they come,
    // and how many each wording has there, so that a range's thread reads
    // its own keys only. A range holds at most 2^16 buckets, so that a key
    // is kept in 16 bits, as its place in its range: half the memory.
    constexpr unsigned KEY_BITS = 16;
    const unsigned range_bits = m_bucket_bits > KEY_BITS ? m_bucket_bits - KEY_BITS : 0;
    const std::size_t ranges = std::size_t { 1 } << range_bits;
    const unsigned place_bits = m_bucket_bits - range_bits;
    const auto range_of = [&](std::uint32_t bucket) { return bucket >> place_bits; };
    std::vector<std::vector<std::uint16_t>> keys(parts * ranges);
    for (std::size_t part = 0; part < parts; ++part) {
        std::size_t room = 0;
        for (std::size_t i = m_old.size() * part / parts; i < m_old.size() * (part + 1) / parts; ++i)
            room += 12 + m_old[i].size() / 6;
        for (std::size_t r = 0; r < ranges; ++r)
            keys[part * ranges + r].reserve(room / ranges + room / ranges / 4 + 16);
    }
    std::vector<std::uint16_t> key_count(m_old.size() * ranges);
    std::atomic<std::size_t> next_part { 0 };
    in_parts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        std::string folded;
        std::vector<std::uint32_t> trigrams, long_grams;
        std::vector<std::uint64_t> hashes;
        for (auto part = next_part++; part < parts; part = next_part++) {
            auto* into = &keys[part * ranges];
            for (std::size_t i = m_old.size() * part / parts; i < m_old.size() * (part + 1) / parts; ++i) {
                auto* counts = &key_count[i * ranges];
                const auto length = keys_of(i, folded, trigrams, long_grams, hashes, [&](std::uint32_t bucket) {
                    const auto r = range_of(bucket);
                    into[r].push_back(static_cast<std::uint16_t>(bucket - (r << place_bits)));
                    ++counts[r];
                });
                m_facts[i] = { static_cast<std::uint32_t>(length), static_cast<std::uint16_t>(trigrams.size()),
                    static_cast<std::uint16_t>(long_grams.size()) };
            }
        }
    });

    // The lists of each bucket, counted. A search reads at most
    // POSTING_BUDGET entries of a list, so a longer one keeps only its
    // first wordings in the old file, and its length says the rest.
    in_parts(ranges, ranges, [&](std::size_t r, std::size_t, std::size_t) {
        for (std::size_t part = 0; part < parts; ++part)
            for (auto place : keys[part * ranges + r])
                ++m_start[(r << place_bits) + place];
    });
    // Each list's end, and for a list cut short how many of its last
    // wordings are left out: the filling goes from the last wording back,
    // taking each list's end down to its start, and meets those first.
    struct Cut {
        std::uint32_t left_out;
        std::uint32_t end;
    };
    std::vector<Cut> cuts;
    constexpr std::uint32_t CUT = std::uint32_t { 1 } << 31;
    std::uint32_t end = 0;
    for (std::uint32_t b = 0; b < bucket_count; ++b) {
        const std::uint32_t count = m_start[b];
        end += std::min<std::uint32_t>(count, POSTING_BUDGET);
        m_start[b] = end;
        if (count > POSTING_BUDGET) {
            cuts.push_back({ count - static_cast<std::uint32_t>(POSTING_BUDGET), end });
            m_start[b] = CUT | static_cast<std::uint32_t>(cuts.size() - 1);
        }
    }
    m_start[bucket_count] = end;
    m_postings = std::make_unique_for_overwrite<std::uint32_t[]>(end);
    in_parts(ranges, ranges, [&](std::size_t r, std::size_t, std::size_t) {
        for (std::size_t part = parts; part-- > 0;) {
            const std::size_t first = m_old.size() * part / parts, last = m_old.size() * (part + 1) / parts;
            const auto& own = keys[part * ranges + r];
            std::size_t at = own.size();
            for (std::size_t i = last; i-- > first;)
                for (const std::size_t stop = at - key_count[i * ranges + r]; at > stop;) {
                    const auto bucket = (r << place_bits) + own[--at];
                    auto& place = m_start[bucket];
                    if (place & CUT) {
                        auto& cut = cuts[place & ~CUT];
                        if (--cut.left_out == 0)
                            place = cut.end;
                        continue;
                    }
                    m_postings[--place] = static_cast<std::uint32_t>(i);
                }
        }
    });
}

// What one search needs, kept from one search to the next of a thread: the
// hits of each old wording met in the lists (counted up to MAX_HITS: a
// small table stays in the cache), which ones were met, so that the next
// search clears only those, and the buffers.
struct SimilarWordings::Scratch {
    explicit Scratch(std::size_t old_count)
        : hits(old_count, 0)
    {
    }
    std::vector<std::uint8_t> hits;
    std::vector<std::uint32_t> met;
    std::string folded;
    std::vector<std::uint32_t> buckets;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint64_t> lists;
    // The share of keys in common, scaled, in the high bits (its complement,
    // so that larger shares come first), the old wording's index below: one
    // comparison orders by share, then by the old file's order.
    std::vector<std::uint64_t> candidates;
};

std::vector<Suggestion> SimilarWordings::most_similar(std::string_view wording, std::size_t at_most) const
{
    Scratch scratch(m_old.size());
    return most_similar(wording, at_most, scratch);
}

std::vector<Suggestion> SimilarWordings::most_similar(std::string_view wording, std::size_t at_most,
                                                      Scratch& scratch) const
{
    std::vector<Suggestion> found;
    if (at_most == 0)
        return found;
    wording = trimmed(wording);
    auto& folded = scratch.folded;
    fold_into(wording, folded);

    // The wording's buckets that hold some old wording, shortest list first.
    const bool short_wording = folded.size() <= SHORT_WORDING;
    auto& buckets = scratch.buckets;
    const std::size_t own_keys
        = std::min(looked_up_buckets(short_wording ? Gram::trigram : Gram::long_run, m_bucket_bits, folded, buckets, scratch.hashes), MAX_KEYS);
    auto& lists = scratch.lists;
    lists.clear();
    for (auto bucket : buckets) {
        const std::uint64_t length = m_start[bucket + 1] - m_start[bucket];
        if (length != 0)
            lists.push_back(length << 32 | bucket);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());

    // Whole lists, as many as the budget allows (the first one in any case,
    // cut to the budget): the rarest keys tell the closest wordings apart.
    // How many wordings met have each count of hits is kept on the way.
    for (auto index : scratch.met)
        scratch.hits[index] = 0;
    auto& met = scratch.met;
    met.resize(POSTING_BUDGET);
    std::size_t met_count = 0;
    std::array<std::uint32_t, 64> at_hits {};
    std::size_t visited = 0;
    for (auto list : lists) {
        const std::size_t length = list >> 32;
        if (visited != 0 && visited + length > POSTING_BUDGET)
            break;
        const std::uint32_t* postings = &m_postings[m_start[static_cast<std::uint32_t>(list)]];
        const std::size_t taken = std::min(length, POSTING_BUDGET);
        for (std::size_t k = 0; k < taken; ++k) {
            auto& hits = scratch.hits[postings[k]];
            met[met_count] = postings[k];
            met_count += hits == 0;
            --at_hits[std::min<std::size_t>(hits, at_hits.size() - 1)];
            hits += hits != MAX_HITS;
            ++at_hits[std::min<std::size_t>(hits, at_hits.size() - 1)];
        }
        visited += taken;
    }
    met.resize(met_count);

    // Most wordings met share a key or two by chance: only those that share
    // the most are weighed, at least WEIGHED of them where there are so many.
    std::size_t fewest_hits = at_hits.size() - 1;
    for (std::size_t weighed = at_hits[fewest_hits]; fewest_hits > 1 && weighed < WEIGHED;)
        weighed += at_hits[--fewest_hits];

    // Candidates by the share of keys they have in common with the wording,
    // those too different in length to be shown left out.
    auto& candidates = scratch.candidates;
    candidates.clear();
    const std::uint64_t length = folded.size();
    for (auto index : scratch.met) {
        if (scratch.hits[index] < fewest_hits)
            continue;
        const auto facts = m_facts[index];
        const std::uint64_t other = facts.folded_length;
        if (200 * std::min(length, other) < SUGGESTION_THRESHOLD * (length + other))
            continue; // equal wordings have equal lengths
        const std::uint32_t keys = short_wording ? facts.trigrams : facts.long_grams;
        const std::uint32_t shared = std::min<std::uint32_t>(scratch.hits[index], keys);
        const std::uint32_t share = (shared << 16) / static_cast<std::uint32_t>(own_keys + keys + 1);
        candidates.push_back(std::uint64_t { 0xFFFFu - share } << 32 | index);
    }
    const std::size_t compared = std::min(EXACT_CANDIDATES, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(compared),
        candidates.end());

    // The old wordings lie anywhere in a large file: all are asked for from
    // memory at once, before the first is compared.
    for (std::size_t c = 0; c < compared; ++c)
        text::builtins::prefetch(m_old[static_cast<std::uint32_t>(candidates[c])].data());
    const SubsequencePattern pattern(folded);
    for (std::size_t c = 0; c < compared; ++c) {
        const auto index = static_cast<std::uint32_t>(candidates[c]);
        const std::string_view old_wording = trimmed(m_old[index]);
        int percent = 100;
        if (old_wording != wording)
            percent = percent_of_different(pattern.common_length_folding(old_wording), folded.size(),
                m_facts[index].folded_length);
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
    // Each wording's search stands alone: the threads only share out the
    // work, a few wordings at a time, as some searches take much longer
    // than others.
    constexpr std::size_t AT_A_TIME = 32;
    std::atomic<std::size_t> next { 0 };
    const auto threads = threads_for(wordings.size(), 256);
    in_parts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        Scratch scratch(m_old.size());
        for (auto first = next.fetch_add(AT_A_TIME); first < wordings.size(); first = next.fetch_add(AT_A_TIME))
            for (auto k = first; k < std::min(first + AT_A_TIME, wordings.size()); ++k)
                found[k] = most_similar(wordings[k], at_most, scratch);
    });
    return found;
}

}
