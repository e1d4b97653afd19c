#include "suggestions/similar_wordings.h"

#include "suggestions/common_subsequence.h"
#include "suggestions/folded_text.h"
#include "suggestions/percent.h"
#include "suggestions/shared_work.h"
#include "suggestions/wording_keys.h"
#include "text/blanks.h"
#include "text/compiler_builtins.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <ranges>
#include <span>
#include <string>
#include <thread>
#include <utility>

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
// or the threads. A comparison that stops early gives back what it did not
// do, so that the work done comes closer to the budget than it did: three
// for each byte keeps the report on the largest files as costly as four
// did before.
constexpr std::size_t LIST_ENTRY_WORK = 4;
constexpr std::size_t PASSING_WORK = 2;
constexpr std::size_t WEIGHING_WORK = 2;
constexpr std::size_t COMPARISON_WORK = 32;
constexpr std::size_t WORK_PER_BYTE = 3;
constexpr std::size_t WORK_AT_LEAST = std::size_t { 1 } << 23;

// An old wording is listed under at most this many long runs, those of the
// least buckets, a sample that two alike long wordings draw alike, so that
// a paragraph costs no more than a few lines.
constexpr std::size_t MAX_KEYS = 256;

// A long wording is keyed, and looked up, on the grams of its first
// KEYED_LENGTH folded bytes only: enough to meet the old wordings that begin
// alike, which the exact comparison then weighs on their whole compared
// beginnings; the keys of a paragraph cost no more than those of a line.
constexpr std::size_t KEYED_LENGTH = 128;

// The share of keys that a candidate has in common, shared * 2^16 / keys
// rounded down (shared < 2^8, keys < 2^10), by a multiplication: with the
// inverse of keys rounded up to 40 bits the quotient is exact, and no
// division is made for each old wording met.
constexpr std::size_t INVERTED_KEYS = 1024;
constexpr std::array<std::uint64_t, INVERTED_KEYS> INVERSE_OF_KEYS = [] {
    std::array<std::uint64_t, INVERTED_KEYS> inverse {};
    for (std::size_t keys = 1; keys < INVERTED_KEYS; ++keys)
        inverse[keys] = (std::uint64_t { 1 } << 40) / keys + 1;
    return inverse;
}();

// The table checked once, here: with n = shared * 2^16 < 255 * 2^16 + 1
// and e = inverse * keys - 2^40, the product gives n / keys + n e / (keys
// 2^40), and n / keys falls short of the next whole number by at least
// 1 / keys: the quotient rounded down is exact when n e < 2^40, and the
// product fits in 64 bits.
constexpr bool inverses_are_exact()
{
    constexpr std::uint64_t most_scaled = std::uint64_t { 255 } << 16, whole = std::uint64_t { 1 } << 40;
    for (std::uint64_t keys = 1; keys < INVERTED_KEYS; ++keys) {
        const auto inverse = INVERSE_OF_KEYS[keys];
        if (inverse * keys < whole || most_scaled * (inverse * keys - whole) >= whole
            || inverse > ~std::uint64_t { 0 } / most_scaled)
            return false;
    }
    return true;
}
static_assert(inverses_are_exact());

std::uint32_t share_of_keys(std::uint32_t shared, std::uint32_t keys)
{
    const std::uint64_t scaled = std::uint64_t { shared } << 16;
    if (shared >= 256 || keys >= INVERTED_KEYS)
        return static_cast<std::uint32_t>(scaled / keys);
    return static_cast<std::uint32_t>(scaled * INVERSE_OF_KEYS[keys] >> 40);
}

bool before(const Suggestion& a, const Suggestion& b)
{
    return a.percent != b.percent ? a.percent > b.percent : a.candidate < b.candidate;
}

}

// The index as it is made: the keys of every old wording, kept apart in
// parts and ranges of buckets, then filed into the lists of their buckets.
class SimilarWordings::Building {
public:
    explicit Building(SimilarWordings& index)
        : m_index(index)
        , m_threads(threads_for(index.m_old.size(), 256, index.m_threads))
        // There are more parts than threads, each thread taking the next
        // part left: parts of long wordings take longer, and no thread
        // waits for the one that met most.
        , m_parts(4 * m_threads)
        // The buckets are shared out in ranges, each range's lists counted
        // and filled by one thread, so that no two threads write the same
        // place. A range holds at most 2^16 buckets, so that a key is kept
        // in 16 bits, as its place in its range: half the memory.
        , m_range_bits(index.m_bucket_bits > KEY_BITS ? index.m_bucket_bits - KEY_BITS : 0)
        , m_ranges(std::size_t { 1 } << m_range_bits)
        , m_place_bits(index.m_bucket_bits - m_range_bits)
        , m_keys(m_parts * m_ranges)
        , m_key_count(index.m_old.size() * m_ranges)
    {
    }

    // Each part keeps the keys of each range apart, in the order they come,
    // and how many each wording has there, so that a range's thread reads
    // its own keys only.
    void key_each_old_wording();
    // How many wordings each bucket lists.
    void count_each_list();
    // Each list's end; a list longer than a search reads is cut short.
    void place_each_list_end();
    // The lists filled, in the old file's order, and the keys let go.
    void fill_the_lists();

private:
    static constexpr unsigned KEY_BITS = 16;
    // For a list cut short, how many of its last wordings are left out: the
    // filling goes from the last wording back, taking each list's end down
    // to its start, and meets those first.
    struct Cut {
        std::uint32_t left_out;
        std::uint32_t end;
    };
    static constexpr std::uint32_t CUT = std::uint32_t { 1 } << 31;

    std::size_t first_of_part(std::size_t part) const { return m_index.m_old.size() * part / m_parts; }
    std::uint32_t range_of(std::uint32_t bucket) const { return bucket >> m_place_bits; }
    void reserve_room_for_keys();
    // The keys of old wording i: the buckets it is listed under, the
    // trigrams' first, each once; its folded length.
    template <typename Each>
    std::size_t keys_of(std::size_t i, std::string& folded, std::vector<std::uint32_t>& trigrams,
                        std::vector<std::uint32_t>& long_grams, std::vector<std::uint64_t>& hashes, Each&& each) const;

    SimilarWordings& m_index;
    std::size_t m_threads;
    std::size_t m_parts;
    unsigned m_range_bits;
    std::size_t m_ranges;
    unsigned m_place_bits;
    std::vector<std::vector<std::uint16_t>> m_keys;
    std::vector<std::uint16_t> m_key_count;
    std::vector<Cut> m_cuts;
};

template <typename Each>
std::size_t SimilarWordings::Building::keys_of(std::size_t i, std::string& folded, std::vector<std::uint32_t>& trigrams,
                                               std::vector<std::uint32_t>& long_grams,
                                               std::vector<std::uint64_t>& hashes, Each&& each) const
{
    std::size_t length = 0;
    const auto old_wording = text::without_blanks(m_index.m_old[i]);
    folded.resize(std::min(old_wording.size(), KEYED_LENGTH));
    // The keyed beginning folded, then the rest only counted.
    std::size_t k = 0;
    for (; k < old_wording.size() && length < KEYED_LENGTH; ++k)
        if (const auto folded_byte = FOLDED_BYTE[static_cast<unsigned char>(old_wording[k])]; folded_byte >= 0)
            folded[length++] = static_cast<char>(folded_byte);
    folded.resize(length);
    for (; k < old_wording.size(); ++k)
        length += FOLDED_BYTE[static_cast<unsigned char>(old_wording[k])] >= 0;
    if (length <= LONGEST_FOR_SHORT)
        listed_buckets(Gram::trigram, m_index.m_bucket_bits, folded, trigrams, hashes);
    else
        trigrams.clear();
    listed_buckets(Gram::long_run, m_index.m_bucket_bits, folded, long_grams, hashes);
    if (long_grams.size() > MAX_KEYS)
        long_grams.resize(MAX_KEYS);
    for (auto bucket : trigrams)
        each(bucket);
    for (auto bucket : long_grams)
        if (!std::binary_search(trigrams.begin(), trigrams.end(), bucket))
            each(bucket);
    return length;
}

// Room for about as many keys as the parts will have, so that the lists of
// keys do not grow in the threads' own heaps, which keep what they free.
void SimilarWordings::Building::reserve_room_for_keys()
{
    for (std::size_t part = 0; part < m_parts; ++part) {
        std::size_t room = 0;
        for (std::size_t i = first_of_part(part); i < first_of_part(part + 1); ++i)
            room += 12 + m_index.m_old[i].size() / 6;
        for (std::size_t r = 0; r < m_ranges; ++r)
            m_keys[part * m_ranges + r].reserve(room / m_ranges + room / m_ranges / 4 + 16);
    }
}

void SimilarWordings::Building::key_each_old_wording()
{
    reserve_room_for_keys();
    std::atomic<std::size_t> next_part { 0 };
    in_parts(m_threads, m_threads, [&](std::size_t, std::size_t, std::size_t) {
        std::string folded;
        std::vector<std::uint32_t> trigrams, long_grams;
        std::vector<std::uint64_t> hashes;
        for (auto part = next_part++; part < m_parts; part = next_part++) {
            auto* into = &m_keys[part * m_ranges];
            for (std::size_t i = first_of_part(part); i < first_of_part(part + 1); ++i) {
                auto* counts = &m_key_count[i * m_ranges];
                const auto length = keys_of(i, folded, trigrams, long_grams, hashes, [&](std::uint32_t bucket) {
                    const auto r = range_of(bucket);
                    into[r].push_back(static_cast<std::uint16_t>(bucket - (r << m_place_bits)));
                    ++counts[r];
                });
                m_index.m_facts[i] = { static_cast<std::uint32_t>(length), static_cast<std::uint16_t>(trigrams.size()),
                    static_cast<std::uint16_t>(long_grams.size()) };
            }
        }
    });
}

void SimilarWordings::Building::count_each_list()
{
    auto& start = m_index.m_start;
    in_parts(m_ranges, m_ranges, [&](std::size_t r, std::size_t, std::size_t) {
        for (std::size_t part = 0; part < m_parts; ++part)
            for (auto place : m_keys[part * m_ranges + r])
                ++start[(r << m_place_bits) + place];
    });
}

// A search reads at most POSTING_BUDGET entries of a list, so a longer one
// keeps only its first wordings in the old file, and its length says the
// rest.
void SimilarWordings::Building::place_each_list_end()
{
    auto& start = m_index.m_start;
    const auto bucket_count = static_cast<std::uint32_t>(start.size() - 1);
    std::uint32_t end = 0;
    for (std::uint32_t b = 0; b < bucket_count; ++b) {
        const std::uint32_t count = start[b];
        end += std::min<std::uint32_t>(count, POSTING_BUDGET);
        start[b] = end;
        if (count > POSTING_BUDGET) {
            m_cuts.push_back({ count - static_cast<std::uint32_t>(POSTING_BUDGET), end });
            start[b] = CUT | static_cast<std::uint32_t>(m_cuts.size() - 1);
        }
    }
    start[bucket_count] = end;
}

void SimilarWordings::Building::fill_the_lists()
{
    auto& start = m_index.m_start;
    auto& postings = m_index.m_postings;
    postings = std::make_unique_for_overwrite<std::uint32_t[]>(start.back());
    in_parts(m_ranges, m_ranges, [&](std::size_t r, std::size_t, std::size_t) {
        for (std::size_t part = m_parts; part-- > 0;) {
            const auto& own = m_keys[part * m_ranges + r];
            std::size_t at = own.size();
            for (std::size_t i = first_of_part(part + 1); i-- > first_of_part(part);)
                for (const std::size_t stop = at - m_key_count[i * m_ranges + r]; at > stop;) {
                    const auto bucket = (r << m_place_bits) + own[--at];
                    auto& place = start[bucket];
                    if (place & CUT) {
                        auto& cut = m_cuts[place & ~CUT];
                        if (--cut.left_out == 0)
                            place = cut.end;
                        continue;
                    }
                    postings[--place] = static_cast<std::uint32_t>(i);
                }
        }
    });
    m_keys = {};
    m_key_count = {};
}

SimilarWordings::SimilarWordings(std::vector<std::string_view> old_wordings, std::size_t threads)
    : m_old(std::move(old_wordings))
    , m_threads(std::max<std::size_t>(1, threads))
    , m_facts(m_old.size())
    // About sixteen buckets for each old wording: few enough to be counted
    // and summed in no time for a small file.
    , m_bucket_bits(std::clamp<unsigned>(static_cast<unsigned>(std::bit_width(m_old.size())) + 4, 10, MAX_BUCKET_BITS))
    , m_start((std::size_t { 1 } << m_bucket_bits) + 1, 0)
{
    {
        Building building(*this);
        building.key_each_old_wording();
        building.count_each_list();
        building.place_each_list_end();
        building.fill_the_lists();
    }
    // Made once the keys are gone: the largest tables of the index are never
    // held together.
    count_classes_and_forms();
    order_by_length();
}

// The counts of the bytes of each class of the old wordings' compared
// beginnings, and the hashes of their folded forms, worked out in parts side
// by side, in the old file's order: read in the order by length, the old
// wordings would each be a miss of the caches. Each is folded and counted in
// one pass over its bytes, into room of the thread's own.
void SimilarWordings::count_classes_and_forms()
{
    m_sorted_counts.resize(m_old.size());
    m_sorted_forms.resize(m_old.size());
    const std::size_t threads = threads_for(m_old.size(), 256, m_threads);
    const std::size_t parts = 4 * threads;
    std::atomic<std::size_t> next_part { 0 };
    in_parts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        std::array<char, COMPARED_LENGTH> folded;
        for (auto part = next_part++; part < parts; part = next_part++)
            for (std::size_t i = m_old.size() * part / parts; i < m_old.size() * (part + 1) / parts; ++i) {
                const auto old_wording = text::without_blanks(m_old[i]);
                std::array<std::uint32_t, BYTE_CLASSES> counts {};
                std::size_t length = 0;
                for (const unsigned char byte : old_wording) {
                    const auto byte_class = UNFOLDED_BYTE_CLASS[byte];
                    if (byte_class == NOT_FOLDED)
                        continue;
                    ++counts[byte_class];
                    folded[length] = static_cast<char>(FOLDED_BYTE[byte]);
                    if (++length == COMPARED_LENGTH)
                        break;
                }
                m_sorted_counts[i] = held_counts(counts);
                m_sorted_forms[i] = folded_form_hash({ folded.data(), length }, m_facts[i].folded_length);
            }
    });
}

// The old wordings by folded length, then by the hash of their folded form,
// then in the old file's order: the lengths bound the similarity, the
// nearest first, and those of one folded form lie together.
void SimilarWordings::order_by_length()
{
    // Counted out by folded length, those up to LENGTHS_STARTED one each,
    // the longer ones together, in the old file's order; each length's
    // start is where its count ends.
    const std::size_t count = m_old.size();
    const auto kept_length = [&](std::uint32_t index) {
        return std::min<std::size_t>(m_facts[index].folded_length, LENGTHS_STARTED + 1);
    };
    m_length_starts.assign(LENGTHS_STARTED + 2, 0);
    for (std::size_t i = 0; i < count; ++i) {
        ++m_length_starts[kept_length(static_cast<std::uint32_t>(i))];
        m_old_bytes += m_old[i].size();
    }
    std::uint32_t place = 0;
    for (auto& length_start : m_length_starts)
        place += std::exchange(length_start, place);
    m_sorted_index.resize(count);
    {
        auto next = m_length_starts;
        for (std::size_t i = 0; i < count; ++i)
            m_sorted_index[next[kept_length(static_cast<std::uint32_t>(i))]++] = static_cast<std::uint32_t>(i);
    }
    // Then each length by the hash of the folded form, then in the old
    // file's order.
    const auto by_form = [&](std::uint32_t a, std::uint32_t b) {
        const auto length_a = m_facts[a].folded_length, length_b = m_facts[b].folded_length;
        if (length_a != length_b)
            return length_a < length_b;
        return m_sorted_forms[a] != m_sorted_forms[b] ? m_sorted_forms[a] < m_sorted_forms[b] : a < b;
    };
    for (std::size_t length = 0; length <= LENGTHS_STARTED + 1; ++length) {
        const auto first = m_sorted_index.begin() + m_length_starts[length];
        const auto end = length <= LENGTHS_STARTED ? m_sorted_index.begin() + m_length_starts[length + 1]
                                                   : m_sorted_index.end();
        if (end - first > 1)
            std::sort(first, end, by_form);
    }
    // The counts and forms put in that order in place, cycle by cycle: no
    // second copy of them is held, which would add to the peak memory.
    std::vector<bool> placed(m_old.size());
    for (std::size_t start = 0; start < m_old.size(); ++start) {
        if (placed[start])
            continue;
        const auto counts = m_sorted_counts[start];
        const auto form = m_sorted_forms[start];
        for (std::size_t k = start;;) {
            placed[k] = true;
            const std::size_t from = m_sorted_index[k];
            if (from == start) {
                m_sorted_counts[k] = counts;
                m_sorted_forms[k] = form;
                break;
            }
            m_sorted_counts[k] = m_sorted_counts[from];
            m_sorted_forms[k] = m_sorted_forms[from];
            k = from;
        }
    }
}

std::size_t SimilarWordings::first_of_length(std::size_t length) const
{
    if (length <= LENGTHS_STARTED)
        return m_length_starts[length];
    // Past the lengths started: few old wordings, looked for by halving.
    return static_cast<std::size_t>(std::partition_point(m_sorted_index.begin() + m_length_starts[LENGTHS_STARTED + 1],
                                        m_sorted_index.end(),
                                        [&](std::uint32_t index) { return m_facts[index].folded_length < length; })
        - m_sorted_index.begin());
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
    // The first met_count places only: the room stays, unfilled.
    std::unique_ptr<std::uint32_t[]> met = std::make_unique_for_overwrite<std::uint32_t[]>(POSTING_BUDGET);
    std::size_t met_count = 0;
    std::span<const std::uint32_t> met_ones() const { return { met.get(), met_count }; }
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

// One search: the wording prepared for the exact comparison, the lists of
// its keys read, the old wordings that share the most keys compared first,
// then every other one that its bounds do not rule out.
class SimilarWordings::Search {
public:
    Search(const SimilarWordings& index, Scratch& scratch, std::string_view wording, std::size_t at_most,
           std::size_t budget, MostSimilar& result)
        : m_index(index)
        , m_scratch(scratch)
        , m_wording(wording)
        , m_length(fold_beginning_into(wording, scratch.folded, COMPARED_LENGTH))
        , m_folded(scratch.folded)
        , m_pattern_words((m_folded.size() + 63) / 64)
        , m_budget(budget)
        , m_result(result)
        , m_best(result.best, at_most)
    {
        scratch.pattern.assign(m_folded);
    }

    void read_the_lists_of_its_keys();
    void choose_the_first_candidates();
    // False when the budget ran out.
    bool compare_the_first_candidates();
    void weigh_every_other_old_wording();

private:
    // The exact comparison's work: one word of the pattern for each 64 of
    // its bytes, for each byte of the other.
    std::size_t work_of(std::uint32_t other_length) const
    {
        return COMPARISON_WORK + m_pattern_words * std::min<std::size_t>(other_length, COMPARED_LENGTH);
    }
    // Work is counted before it is done: a search that would go beyond its
    // budget stops there, cut short.
    bool spend(std::size_t work)
    {
        m_result.work += work;
        m_result.cut_short = m_result.work > m_budget;
        return !m_result.cut_short;
    }
    void compare(std::uint32_t index);
    // The places in the order by length of the old wordings whose folded
    // form has the same hash as the wording's.
    std::pair<std::size_t, std::size_t> old_wordings_of_its_folded_form() const;
    // How many list entries may be read: under a small budget, half of what
    // is left once one old wording of its own length could be compared, so
    // that there is room to compare some.
    std::size_t readable_list_entries() const;
    std::uint32_t length_at(std::size_t k) const { return m_index.m_facts[m_index.m_sorted_index[k]].folded_length; }
    // The lengths that may reach need, kept for the two needs last asked
    // for: a search asks for the third one's percent and one more.
    const LengthWindow& window_for(int need)
    {
        auto& kept = m_windows[static_cast<std::size_t>(need) % 2];
        if (kept.first != need)
            kept = { need, lengths_that_may_reach(m_length, need) };
        return kept.second;
    }

    const SimilarWordings& m_index;
    Scratch& m_scratch;
    std::string_view m_wording;
    std::size_t m_length;
    const std::string& m_folded;
    std::size_t m_pattern_words;
    std::size_t m_budget;
    MostSimilar& m_result;
    Best m_best;
    bool m_short = false;
    std::size_t m_own_keys = 0;
    // How many wordings met have each count of hits.
    std::array<std::uint32_t, 64> m_at_hits {};
    std::array<std::pair<int, LengthWindow>, 2> m_windows { { { -1, {} }, { -1, {} } } };
};

// The comparison stops as soon as the old wording cannot reach what it needs
// to take a place, and the work it did not do is given back: the work of a
// search is still known from the wordings alone.
void SimilarWordings::Search::compare(std::uint32_t index)
{
    const std::string_view old_wording = text::without_blanks(m_index.m_old[index]);
    if (old_wording == m_wording) {
        m_best.offer({ index, 100 });
        return;
    }
    const std::size_t other_length = m_index.m_facts[index].folded_length;
    const std::size_t compared_other = std::min(other_length, COMPARED_LENGTH);
    const int need = m_best.need(index);
    if (need > 99) {
        m_result.work -= m_pattern_words * compared_other; // only an equal wording takes a place
        return;
    }
    // The least common length whose percent reaches need: 200 c >= need
    // times the two compared lengths.
    const std::size_t compared = std::min(m_length, COMPARED_LENGTH) + compared_other;
    const std::size_t at_least = (static_cast<std::size_t>(need) * compared + 199) / 200;
    std::size_t taken = 0;
    const auto common = m_scratch.pattern.common_length_folding(old_wording, { at_least, other_length, &taken });
    m_result.work -= m_pattern_words * (compared_other - std::min(taken, compared_other));
    m_best.offer({ index, percent_of_different(common, m_length, other_length) });
}

std::pair<std::size_t, std::size_t> SimilarWordings::Search::old_wordings_of_its_folded_form() const
{
    const auto form = folded_form_hash(m_folded, m_length);
    const auto forms = m_index.m_sorted_forms.begin();
    const auto [first, end] = std::equal_range(forms + static_cast<std::ptrdiff_t>(m_index.first_of_length(m_length)),
        forms + static_cast<std::ptrdiff_t>(m_index.first_of_length(m_length + 1)), form);
    return { static_cast<std::size_t>(first - forms), static_cast<std::size_t>(end - forms) };
}

std::size_t SimilarWordings::Search::readable_list_entries() const
{
    const std::size_t one_comparison = work_of(static_cast<std::uint32_t>(std::min(m_length, COMPARED_LENGTH)));
    return std::min(POSTING_BUDGET,
        (m_budget > one_comparison ? m_budget - one_comparison : 0) / (2 * LIST_ENTRY_WORK));
}

// Whole lists, shortest first, as many as the budget allows (the first one
// in any case, cut to the budget): the rarest keys tell the closest
// wordings apart.
void SimilarWordings::Search::read_the_lists_of_its_keys()
{
    m_short = m_length <= SHORT_WORDING;
    auto& buckets = m_scratch.buckets;
    listed_buckets(m_short ? Gram::trigram : Gram::long_run, m_index.m_bucket_bits,
        std::string_view(m_folded).substr(0, KEYED_LENGTH), buckets, m_scratch.hashes);
    m_own_keys = std::min(buckets.size(), MAX_KEYS);
    // The buckets' starts lie anywhere in a large table: all are asked for
    // from memory at once, before the first is read.
    const auto& start = m_index.m_start;
    for (auto bucket : buckets)
        text::builtins::prefetch(&start[bucket]);
    auto& lists = m_scratch.lists;
    lists.clear();
    for (auto bucket : buckets) {
        const std::uint64_t list_length = start[bucket + 1] - start[bucket];
        if (list_length != 0)
            lists.push_back(list_length << 32 | bucket);
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());

    for (auto index : m_scratch.met_ones())
        m_scratch.hits[index] = 0;
    auto* const met = m_scratch.met.get();
    std::size_t met_count = 0;
    std::size_t visited = 0;
    const std::size_t readable = readable_list_entries();
    for (auto list : lists) {
        const std::size_t list_length = list >> 32;
        if (visited != 0 && visited + list_length > readable)
            break;
        const std::uint32_t* postings = &m_index.m_postings[start[static_cast<std::uint32_t>(list)]];
        const std::size_t taken = std::min(list_length, readable);
        for (std::size_t k = 0; k < taken; ++k) {
            auto& hits = m_scratch.hits[postings[k]];
            if (hits == 0)
                text::builtins::prefetch(&m_index.m_facts[postings[k]]);
            met[met_count] = postings[k];
            met_count += hits == 0;
            --m_at_hits[std::min<std::size_t>(hits, m_at_hits.size() - 1)];
            hits += hits != MAX_HITS;
            ++m_at_hits[std::min<std::size_t>(hits, m_at_hits.size() - 1)];
        }
        visited += taken;
    }
    m_scratch.met_count = met_count;
    m_result.work += LIST_ENTRY_WORK * visited;
}

// Candidates by the share of keys they have in common with the wording,
// those too different in length to be shown left out. Most wordings met
// share a key or two by chance: only those that share the most are weighed,
// at least WEIGHED of them where there are so many.
void SimilarWordings::Search::choose_the_first_candidates()
{
    std::size_t fewest_hits = m_at_hits.size() - 1;
    for (std::size_t weighed = m_at_hits[fewest_hits]; fewest_hits > 1 && weighed < WEIGHED;)
        weighed += m_at_hits[--fewest_hits];

    auto& candidates = m_scratch.candidates;
    candidates.clear();
    // The old wordings of its very folded form, 99 alike at least, come
    // before any other.
    const auto same_form = old_wordings_of_its_folded_form();
    for (std::size_t k = same_form.first; k < same_form.second && candidates.size() < EXACT_CANDIDATES; ++k)
        candidates.push_back(m_index.m_sorted_index[k]);
    const std::size_t of_same_form = candidates.size();
    const auto of_its_form = [&](std::uint32_t index) {
        return std::find(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(of_same_form), index)
            != candidates.begin() + static_cast<std::ptrdiff_t>(of_same_form);
    };
    const auto lengths = window_for(m_best.least());
    for (auto index : m_scratch.met_ones()) {
        if (m_scratch.hits[index] < fewest_hits || (of_same_form != 0 && of_its_form(index)))
            continue;
        const auto facts = m_index.m_facts[index];
        if (!lengths.holds(facts.folded_length))
            continue;
        const std::uint32_t keys = m_short ? facts.trigrams : facts.long_grams;
        const std::uint32_t shared = std::min<std::uint32_t>(m_scratch.hits[index], keys);
        const std::uint32_t share = share_of_keys(shared, static_cast<std::uint32_t>(m_own_keys + keys + 1));
        candidates.push_back(std::uint64_t { 0xFFFFu - share } << 32 | index);
    }
    const std::size_t first_compared = std::min(EXACT_CANDIDATES, candidates.size());
    // The first ones chosen, then put in order: cheaper than keeping them
    // in order while choosing.
    const auto last_compared = candidates.begin() + static_cast<std::ptrdiff_t>(first_compared);
    if (last_compared != candidates.end())
        std::nth_element(candidates.begin(), last_compared, candidates.end());
    std::sort(candidates.begin(), last_compared);
    candidates.resize(first_compared);
}

// Most often the best ones are among them, and the bar they raise leaves out
// most others at once.
bool SimilarWordings::Search::compare_the_first_candidates()
{
    auto& candidates = m_scratch.candidates;
    // The old wordings lie anywhere in a large file: all are asked for from
    // memory at once, before the first is compared.
    for (const auto candidate : candidates)
        text::builtins::prefetch(m_index.m_old[static_cast<std::uint32_t>(candidate)].data());
    for (auto& candidate : candidates) {
        const auto index = static_cast<std::uint32_t>(candidate);
        if (!spend(work_of(m_index.m_facts[index].folded_length)))
            return false;
        compare(index);
        candidate = index; // kept to be passed over below
    }
    std::sort(candidates.begin(), candidates.end());
    return true;
}

// From the lengths nearest the wording's outwards: the lengths alone allow
// less and less that way, so each side ends where they rule out the rest.
void SimilarWordings::Search::weigh_every_other_old_wording()
{
    const auto& candidates = m_scratch.candidates;
    const QueryCounts own_counts = query_counts(m_folded);
    const auto& sorted = m_index.m_sorted_index;
    const std::size_t count = sorted.size();
    std::size_t up = m_index.first_of_length(m_length);
    std::size_t down = up;
    while (true) {
        const auto lengths = window_for(m_best.least());
        const bool above = up < count && lengths.holds(length_at(up));
        const bool below = down > 0 && lengths.holds(length_at(down - 1));
        if (!above && !below)
            break; // the lengths rule out all that is left
        // The side whose next length allows more: 200 n / (n + m) above
        // the wording's length n, 200 m / (n + m) below it.
        const std::uint64_t n = m_length;
        const auto nearer_above = [&] {
            const std::uint64_t m_above = length_at(up), m_below = length_at(down - 1);
            return n * (n + m_below) >= m_below * (n + m_above);
        };
        const std::size_t k = above && (!below || nearer_above()) ? up++ : --down;
        const auto index = sorted[k];
        const int need = m_best.need(index);
        if (!spend(PASSING_WORK))
            break;
        if (!window_for(need).holds(length_at(k)))
            continue;
        if (!spend(WEIGHING_WORK))
            break;
        if (!may_reach(common_at_most(own_counts, m_index.m_sorted_counts[k]), m_length, length_at(k), need))
            continue;
        if (std::binary_search(candidates.begin(), candidates.end(), index))
            continue; // compared first
        if (!spend(work_of(length_at(k))))
            break;
        compare(index);
    }
}

MostSimilar SimilarWordings::most_similar(std::string_view wording, std::size_t at_most, std::size_t budget,
                                          Scratch& scratch) const
{
    MostSimilar result;
    if (at_most == 0 || m_old.empty())
        return result;
    Search search(*this, scratch, text::without_blanks(wording), at_most, budget, result);
    search.read_the_lists_of_its_keys();
    search.choose_the_first_candidates();
    if (search.compare_the_first_candidates())
        search.weigh_every_other_old_wording();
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
    const auto threads = threads_for(wordings.size(), 256, m_threads);
    in_parts(threads, threads, [&](std::size_t, std::size_t, std::size_t) {
        Scratch scratch(m_old.size());
        for (auto first = next.fetch_add(AT_A_TIME); first < wordings.size(); first = next.fetch_add(AT_A_TIME))
            for (auto k = first; k < std::min(first + AT_A_TIME, wordings.size()); ++k)
                found[k] = most_similar(wordings[k], at_most, budget, scratch);
    });
    return found;
}

}
