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
// one by its long runs (see wording_keys.h), by the same sample that an old
// wording is listed under. The longest old wording that can be shown for a
// short one is listed under its trigrams too.
constexpr std::size_t SHORT_WORDING = 32;
constexpr std::size_t LONGEST_FOR_SHORT = SHORT_WORDING * (200 - SUGGESTION_THRESHOLD) / SUGGESTION_THRESHOLD + 1;

// A wording visits at most this many list entries, shortest lists first,
// and compares exactly at most this many of the candidates they give.
constexpr std::size_t POSTING_BUDGET = 1024;
constexpr std::size_t EXACT_CANDIDATES = 16;
constexpr std::size_t WEIGHED = 4 * EXACT_CANDIDATES;
constexpr std::uint8_t MAX_HITS = 255;

// The units of work of a search: one byte of one wording against one 64-bit
// word of the other's in the exact comparison, about a nanosecond; a few
// for each list entry read, each old wording passed by its length or
// weighed by its counts, and for setting up an exact comparison, after
// what they were measured to take. All the searches of a report may take about
// WORK_PER_BYTE for each byte of the wordings and the old wordings, and
// never less than WORK_AT_LEAST, shared equally between the wordings: what
// a search may take depends only on sizes, never on the machine, its load
// or the threads.
constexpr std::size_t LIST_ENTRY_WORK = 4;
constexpr std::size_t PASSING_WORK = 2;
constexpr std::size_t WEIGHING_WORK = 2;
constexpr std::size_t COMPARISON_WORK = 32;
constexpr std::size_t WORK_PER_BYTE = 4;
constexpr std::size_t WORK_AT_LEAST = std::size_t { 1 } << 23;

// An old wording is listed under at most this many long runs, those of the
// least buckets, a sample that two alike long wordings draw alike, so that
// a paragraph costs no more than a few lines.
constexpr std::size_t MAX_KEYS = 256;

// A long wording is keyed, and looked up, on the grams of its first
// KEYED_LENGTH folded bytes only: enough to meet the old wordings that begin
// alike, which the exact comparison then weighs on their whole compared
// beginnings; the keys of a paragraph cost no more than those of a line.
constexpr std::size_t KEYED_LENGTH = 256;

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
        const std::size_t length = fold_beginning_into(trimmed(m_old[i]), folded, KEYED_LENGTH);
        if (length <= LONGEST_FOR_SHORT)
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
        return length;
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
    keys = {};
    key_count = {};

    // The old wordings by length, for the bounds, with the counts of the
    // bytes of each class of their compared beginnings, made once the keys
    // are gone: the largest tables of the index are never held together.
    m_sorted_index.resize(m_old.size());
    for (std::size_t i = 0; i < m_old.size(); ++i) {
        m_sorted_index[i] = static_cast<std::uint32_t>(i);
        m_old_bytes += m_old[i].size();
    }
    std::stable_sort(m_sorted_index.begin(), m_sorted_index.end(),
        [&](std::uint32_t a, std::uint32_t b) { return m_facts[a].folded_length < m_facts[b].folded_length; });
    m_sorted_counts.resize(m_old.size());
    std::atomic<std::size_t> next_counted { 0 };
    in_parts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        std::string folded;
        for (auto part = next_counted++; part < parts; part = next_counted++)
            for (std::size_t k = m_old.size() * part / parts; k < m_old.size() * (part + 1) / parts; ++k) {
                fold_beginning_into(trimmed(m_old[m_sorted_index[k]]), folded, COMPARED_LENGTH);
                m_sorted_counts[k] = class_counts(folded);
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
    SubsequencePattern pattern;
    std::vector<std::uint32_t> buckets;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint64_t> lists;
    // The share of keys in common, scaled, in the high bits (its complement,
    // so that larger shares come first), the old wording's index below: one
    // comparison orders by share, then by the old file's order.
    std::vector<std::uint64_t> candidates;
};

namespace {

// The best ones found so far, and what an old wording not yet compared must
// reach to be among them.
class Best {
public:
    explicit Best(std::vector<Suggestion>& kept, std::size_t at_most)
        : m_kept(kept)
        , m_at_most(at_most)
    {
    }

    // What the old wording candidate must be similar to take a place: as
    // much as the last one kept when it comes before it in the old file,
    // one more when after.
    int need(std::uint32_t candidate) const
    {
        if (m_kept.size() < m_at_most)
            return SUGGESTION_THRESHOLD;
        const auto& last = m_kept.back();
        return last.percent + (candidate > last.candidate ? 1 : 0);
    }
    bool may_take_place(int percent, std::uint32_t candidate) const { return percent >= need(candidate); }

    // The least percent that might take a place: an old wording whose
    // lengths allow less is left out.
    int least() const { return m_kept.size() < m_at_most ? SUGGESTION_THRESHOLD : m_kept.back().percent; }

    void offer(Suggestion found)
    {
        if (!may_take_place(found.percent, static_cast<std::uint32_t>(found.candidate)))
            return;
        if (m_kept.size() == m_at_most)
            m_kept.pop_back();
        m_kept.insert(std::upper_bound(m_kept.begin(), m_kept.end(), found, before), found);
    }

private:
    std::vector<Suggestion>& m_kept;
    std::size_t m_at_most;
};

}

MostSimilar SimilarWordings::most_similar(std::string_view wording, std::size_t at_most) const
{
    return most_similar(wording, at_most, budget_of_each({ wording }));
}

MostSimilar SimilarWordings::most_similar(std::string_view wording, std::size_t at_most, std::size_t budget) const
{
    Scratch scratch(m_old.size());
    return most_similar(wording, at_most, budget, scratch);
}

std::size_t SimilarWordings::budget_of_each(const std::vector<std::string_view>& wordings) const
{
    if (wordings.empty())
        return 0;
    std::size_t bytes = m_old_bytes;
    for (const auto wording : wordings)
        bytes += wording.size();
    return std::max(WORK_AT_LEAST, WORK_PER_BYTE * bytes) / wordings.size();
}

MostSimilar SimilarWordings::most_similar(std::string_view wording, std::size_t at_most, std::size_t budget,
                                          Scratch& scratch) const
{
    MostSimilar result;
    if (at_most == 0 || m_old.empty())
        return result;
    wording = trimmed(wording);
    auto& folded = scratch.folded;
    const std::size_t length = fold_beginning_into(wording, folded, COMPARED_LENGTH);
    Best best(result.best, at_most);

    // The exact comparison, and its work: one word of the pattern for each
    // 64 of its bytes, for each byte of the other.
    auto& pattern = scratch.pattern;
    pattern.assign(folded);
    const std::size_t pattern_words = (folded.size() + 63) / 64;
    const auto work_of = [&](std::uint32_t other_length) {
        return COMPARISON_WORK + pattern_words * std::min<std::size_t>(other_length, COMPARED_LENGTH);
    };
    // Work is counted before it is done: a search that would go beyond its
    // budget stops there, cut short.
    const auto spend = [&](std::size_t work) {
        result.work += work;
        result.cut_short = result.work > budget;
        return !result.cut_short;
    };
    const auto compare = [&](std::uint32_t index) {
        const std::string_view old_wording = trimmed(m_old[index]);
        int percent = 100;
        if (old_wording != wording)
            percent = percent_of_different(pattern.common_length_folding(old_wording), length,
                m_facts[index].folded_length);
        best.offer({ index, percent });
    };

    // First the old wordings that share the most keys with it, which the
    // lengths allow: most often the best ones are among them, and the bar
    // they raise leaves out most others at once.
    const bool short_wording = length <= SHORT_WORDING;
    auto& buckets = scratch.buckets;
    listed_buckets(short_wording ? Gram::trigram : Gram::long_run, m_bucket_bits,
        std::string_view(folded).substr(0, KEYED_LENGTH), buckets, scratch.hashes);
    const std::size_t own_keys = std::min(buckets.size(), MAX_KEYS);
    // The buckets' starts lie anywhere in a large table: all are asked for
    // from memory at once, before the first is read.
    for (auto bucket : buckets)
        text::builtins::prefetch(&m_start[bucket]);
    auto& lists = scratch.lists;
    lists.clear();
    for (auto bucket : buckets) {
        const std::uint64_t list_length = m_start[bucket + 1] - m_start[bucket];
        if (list_length != 0)
            lists.push_back(list_length << 32 | bucket);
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
    // Under a small budget, half of what is left once one old wording of
    // its own length could be compared: there must be room to compare some.
    const std::size_t one_comparison = work_of(static_cast<std::uint32_t>(std::min(length, COMPARED_LENGTH)));
    const std::size_t readable
        = std::min(POSTING_BUDGET, (budget > one_comparison ? budget - one_comparison : 0) / (2 * LIST_ENTRY_WORK));
    for (auto list : lists) {
        const std::size_t list_length = list >> 32;
        if (visited != 0 && visited + list_length > readable)
            break;
        const std::uint32_t* postings = &m_postings[m_start[static_cast<std::uint32_t>(list)]];
        const std::size_t taken = std::min(list_length, readable);
        for (std::size_t k = 0; k < taken; ++k) {
            auto& hits = scratch.hits[postings[k]];
            if (hits == 0)
                text::builtins::prefetch(&m_facts[postings[k]]);
            met[met_count] = postings[k];
            met_count += hits == 0;
            --at_hits[std::min<std::size_t>(hits, at_hits.size() - 1)];
            hits += hits != MAX_HITS;
            ++at_hits[std::min<std::size_t>(hits, at_hits.size() - 1)];
        }
        visited += taken;
    }
    met.resize(met_count);
    result.work += LIST_ENTRY_WORK * visited;

    // Most wordings met share a key or two by chance: only those that share
    // the most are weighed, at least WEIGHED of them where there are so many.
    std::size_t fewest_hits = at_hits.size() - 1;
    for (std::size_t weighed = at_hits[fewest_hits]; fewest_hits > 1 && weighed < WEIGHED;)
        weighed += at_hits[--fewest_hits];

    // Candidates by the share of keys they have in common with the wording,
    // those too different in length to be shown left out.
    auto& candidates = scratch.candidates;
    candidates.clear();
    const int least = best.least();
    for (auto index : scratch.met) {
        if (scratch.hits[index] < fewest_hits)
            continue;
        const auto facts = m_facts[index];
        if (!may_reach(COMPARED_LENGTH, length, facts.folded_length, least))
            continue;
        const std::uint32_t keys = short_wording ? facts.trigrams : facts.long_grams;
        const std::uint32_t shared = std::min<std::uint32_t>(scratch.hits[index], keys);
        const std::uint32_t share = (shared << 16) / static_cast<std::uint32_t>(own_keys + keys + 1);
        candidates.push_back(std::uint64_t { 0xFFFFu - share } << 32 | index);
    }
    const std::size_t first_compared = std::min(EXACT_CANDIDATES, candidates.size());
    std::partial_sort(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(first_compared),
        candidates.end());
    candidates.resize(first_compared);
    // The old wordings lie anywhere in a large file: all are asked for from
    // memory at once, before the first is compared.
    for (const auto candidate : candidates)
        text::builtins::prefetch(m_old[static_cast<std::uint32_t>(candidate)].data());
    for (auto& candidate : candidates) {
        const auto index = static_cast<std::uint32_t>(candidate);
        if (!spend(work_of(m_facts[index].folded_length)))
            return result;
        compare(index);
        candidate = index; // kept to be passed over below
    }
    std::sort(candidates.begin(), candidates.end());

    // Then every other old wording that its bounds do not rule out, from the
    // lengths nearest the wording's outwards: the lengths alone allow less
    // and less that way, so each side ends where they rule out the rest.
    const QueryCounts own_counts = query_counts(folded);
    const std::size_t count = m_sorted_index.size();
    const auto length_at = [&](std::size_t k) { return m_facts[m_sorted_index[k]].folded_length; };
    std::size_t up = static_cast<std::size_t>(std::partition_point(m_sorted_index.begin(), m_sorted_index.end(),
                                                  [&](std::uint32_t index) { return m_facts[index].folded_length < length; })
        - m_sorted_index.begin());
    std::size_t down = up;
    while (true) {
        const int least = best.least();
        const bool above = up < count && may_reach(COMPARED_LENGTH, length, length_at(up), least);
        const bool below = down > 0 && may_reach(COMPARED_LENGTH, length, length_at(down - 1), least);
        if (!above && !below)
            break; // the lengths rule out all that is left
        // The side whose next length allows more: 200 n / (n + m) above
        // the wording's length n, 200 m / (n + m) below it.
        const std::uint64_t n = length;
        const auto nearer_above = [&] {
            const std::uint64_t m_above = length_at(up), m_below = length_at(down - 1);
            return n * (n + m_below) >= m_below * (n + m_above);
        };
        const std::size_t k = above && (!below || nearer_above()) ? up++ : --down;
        const auto index = m_sorted_index[k];
        const int need = best.need(index);
        if (!spend(PASSING_WORK))
            break;
        if (!may_reach(COMPARED_LENGTH, length, length_at(k), need))
            continue;
        if (!spend(WEIGHING_WORK))
            break;
        if (!may_reach(common_at_most(own_counts, m_sorted_counts[k]), length, length_at(k), need))
            continue;
        if (std::binary_search(candidates.begin(), candidates.end(), index))
            continue; // compared first
        if (!spend(work_of(length_at(k))))
            break;
        compare(index);
    }
    return result;
}

std::vector<MostSimilar> SimilarWordings::most_similar_each(const std::vector<std::string_view>& wordings,
                                                            std::size_t at_most) const
{
    std::vector<MostSimilar> found(wordings.size());
    const std::size_t budget = budget_of_each(wordings);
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
                found[k] = most_similar(wordings[k], at_most, budget, scratch);
    });
    return found;
}

}
