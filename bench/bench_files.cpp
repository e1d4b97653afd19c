#include "bench/bench_files.h"

#include "bench/seeded_random.h"
#include "bench/wording_maker.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <stdexcept>
#include <unordered_set>
#include <vector>

namespace bench {

namespace {

// Distinct seeds for the translations of one and the same wording.
constexpr std::uint64_t TRANSLATOR = 1;
constexpr std::uint64_t SECOND_TRANSLATOR = 2;
constexpr std::uint64_t SKELETON_DRAFT = 3;

constexpr int BLANK_WORDINGS = 40;
constexpr int SKELETON_DUPLICATES = 500;
constexpr int OLD_DUPLICATES = 800;
constexpr double SHARED_SHARE = 0.8;

struct Pair {
    std::string wording;
    std::string translation;
};

std::string joined(const std::vector<Pair>& pairs)
{
    std::string text;
    for (const auto& pair : pairs) {
        if (&pair != &pairs.front())
            text += "\r\n";
        text += pair.wording;
        text += "\r\n";
        text += pair.translation;
    }
    return text;
}

std::size_t joined_size(const std::vector<Pair>& pairs)
{
    std::size_t size = pairs.empty() ? 0 : 4 * pairs.size() - 2;
    for (const auto& pair : pairs)
        size += pair.wording.size() + pair.translation.size();
    return size;
}

std::vector<std::string> distinct_wordings(const WordingMaker& maker, SeededRandom& random,
    std::size_t count, std::unordered_set<std::string>& taken)
{
    std::vector<std::string> wordings;
    while (wordings.size() < count) {
        auto wording = maker.wording(random);
        if (taken.insert(wording).second)
            wordings.push_back(std::move(wording));
    }
    return wordings;
}

// Lengthens or shortens the non-empty translation lines, word by word and
// spread over the file, until the file has exactly target bytes.
void fit_to_size(std::vector<Pair>& pairs, std::size_t target, const WordingMaker& maker,
    SeededRandom& random)
{
    std::vector<std::string*> adjustable;
    for (auto& pair : pairs)
        if (!pair.translation.empty())
            adjustable.push_back(&pair.translation);
    auto size = joined_size(pairs);
    for (std::size_t k = 0; size > target; ++k) {
        auto& line = *adjustable[k % adjustable.size()];
        const auto last_space = line.rfind(' ');
        if (last_space != std::string::npos && last_space > 0) {
            size -= line.size() - last_space;
            line.resize(last_space);
        }
        if (k > 100 * adjustable.size())
            throw std::logic_error("the generated file cannot be shortened to its size");
    }
    constexpr std::size_t LONGEST_WORD = 16;
    for (std::size_t k = 0; size < target; ++k) {
        auto& line = *adjustable[k % adjustable.size()];
        const auto room = target - size;
        if (room == 1) {
            line += '.';
            ++size;
            continue;
        }
        std::string word = maker.target_word(random);
        if (room <= LONGEST_WORD + 1) {
            // The last bytes: a word cut or repeated to fill them exactly.
            while (word.size() < room - 1)
                word += word;
            word.resize(room - 1);
        }
        line += ' ';
        line += word;
        size += word.size() + 1;
    }
    assert(joined_size(pairs) == target);
}

// A skeleton wording as translators leave them: now and then with blanks at
// its ends, or with an apostrophe typed twice.
std::string as_typed_in_skeleton(std::string wording, SeededRandom& random)
{
    if (const auto apostrophe = wording.find('\''); apostrophe != std::string::npos && random.chance(1000))
        wording.insert(wording.begin() + static_cast<std::ptrdiff_t>(apostrophe), '\'');
    if (random.chance(200))
        wording.insert(wording.begin(), 2, ' ');
    if (random.chance(200))
        wording += " ";
    return wording;
}

std::string blank_wording(SeededRandom& random)
{
    return random.chance(5000) ? std::string() : std::string(1 + random.below(3), ' ');
}

}

namespace {

// The files of maximum_size_pair, of pairs pairs and size bytes each, the
// repeated and blank wordings in the same shares.
MaximumSizePair pair_of(std::uint64_t seed, int pairs, std::size_t size, OldWordings old_wordings)
{
    const auto share = [pairs](int count) {
        return static_cast<int>(static_cast<long long>(count) * pairs / MAX_PAIRS);
    };
    const int blank_wordings = share(BLANK_WORDINGS);
    const int skeleton_duplicates = share(SKELETON_DUPLICATES);
    SeededRandom random(seed);
    const WordingMaker maker;
    std::unordered_set<std::string> taken;

    const auto skeleton_distinct = static_cast<std::size_t>(pairs - blank_wordings - skeleton_duplicates);
    const auto shared_count = static_cast<std::size_t>(SHARED_SHARE * static_cast<double>(skeleton_distinct));
    const int old_duplicates = old_wordings == OldWordings::AllDistinct ? 0 : share(OLD_DUPLICATES);
    const auto old_distinct = static_cast<std::size_t>(pairs - blank_wordings - old_duplicates);
    const auto shared = distinct_wordings(maker, random, shared_count, taken);
    const auto only_new = distinct_wordings(maker, random, skeleton_distinct - shared_count, taken);
    const auto only_old = distinct_wordings(maker, random, old_distinct - shared_count, taken);

    std::vector<Pair> skeleton;
    for (const auto* wordings : { &shared, &only_new })
        for (const auto& wording : *wordings)
            skeleton.push_back({ as_typed_in_skeleton(wording, random), maker.translation(wording, SKELETON_DRAFT) });
    for (int k = 0; k < skeleton_duplicates; ++k)
        skeleton.push_back(skeleton[random.below(skeleton_distinct)]);
    for (int k = 0; k < blank_wordings; ++k)
        skeleton.push_back({ blank_wording(random), std::string() });

    std::vector<Pair> old_pairs;
    for (const auto* wordings : { &shared, &only_old })
        for (const auto& wording : *wordings) {
            // Some translations are not done yet; a few old wordings kept a
            // trailing space.
            auto translation = random.chance(300) ? std::string() : maker.translation(wording, TRANSLATOR);
            old_pairs.push_back({ random.chance(200) ? wording + " " : wording, std::move(translation) });
        }
    for (int k = 0; k < old_duplicates; ++k) {
        auto repeated = old_pairs[random.below(old_distinct)];
        // Half the repeats were translated again, differently.
        if (k % 2 == 1)
            repeated.translation = maker.translation(repeated.wording, SECOND_TRANSLATOR);
        old_pairs.push_back(std::move(repeated));
    }
    for (int k = 0; k < blank_wordings; ++k)
        old_pairs.push_back({ blank_wording(random), maker.translation("", TRANSLATOR) });

    random.shuffle(skeleton);
    random.shuffle(old_pairs);
    fit_to_size(skeleton, size, maker, random);
    fit_to_size(old_pairs, size, maker, random);
    return { joined(skeleton), joined(old_pairs) };
}

}

MaximumSizePair maximum_size_pair(std::uint64_t seed, OldWordings old_wordings)
{
    return pair_of(seed, MAX_PAIRS, MAX_FILE_SIZE, old_wordings);
}

MaximumSizePair pair_of_pairs(std::uint64_t seed, int pairs)
{
    return pair_of(seed, pairs, MAX_FILE_SIZE / MAX_PAIRS * pairs, OldWordings::SomeRepeated);
}

GapWorstCase gap_worst_case(std::uint64_t seed)
{
    SeededRandom random(seed);
    const WordingMaker maker;
    std::unordered_set<std::string> taken;
    auto wordings = distinct_wordings(maker, random, GAP_WORST_CASE_PAIRS, taken);
    std::sort(wordings.begin(), wordings.end());

    const std::size_t half = wordings.size() / 2;
    std::vector<Pair> pairs;
    for (std::size_t k = 0; k < half; ++k)
        for (const auto& wording : { wordings[k], wordings[half + k] })
            pairs.push_back({ wording, maker.translation(wording, TRANSLATOR) });
    const auto worst_case = joined(pairs);
    random.shuffle(pairs);
    return { worst_case, joined(pairs) };
}

namespace {

// The hash as GCC's standard library computes it for a string (its
// _Hash_bytes with the seed std::hash gives), in 64-bit words.
constexpr std::uint64_t HASH_MULTIPLIER = 0xC6A4A7935BD1E995u;
constexpr std::uint64_t HASH_SEED = 0xC70F6907u;

constexpr std::uint64_t shift_mix(std::uint64_t value)
{
    return value ^ (value >> 47);
}

// The inverse of an odd number modulo 2^64, by Newton's iteration.
constexpr std::uint64_t inverse_of(std::uint64_t odd)
{
    std::uint64_t inverse = odd;
    for (int round = 0; round < 6; ++round)
        inverse *= 2 - odd * inverse;
    return inverse;
}
constexpr std::uint64_t HASH_MULTIPLIER_INVERSE = inverse_of(HASH_MULTIPLIER);
static_assert(HASH_MULTIPLIER * HASH_MULTIPLIER_INVERSE == 1);

std::uint64_t word_at(std::string_view bytes, std::size_t offset)
{
    unsigned char word[8] = {};
    std::memcpy(word, bytes.data() + offset, std::min<std::size_t>(8, bytes.size() - offset));
    std::uint64_t value = 0;
    for (int k = 7; k >= 0; --k)
        value = value << 8 | word[k];
    return value;
}

std::string bytes_of(std::uint64_t value)
{
    std::string bytes(8, '\0');
    for (auto& byte : bytes) {
        byte = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

// What each whole word adds to the hash, and back: both steps are one to
// one, which is what lets a word be chosen to reach any state.
constexpr std::uint64_t mixed_word(std::uint64_t word)
{
    return shift_mix(word * HASH_MULTIPLIER) * HASH_MULTIPLIER;
}
constexpr std::uint64_t word_mixed_into(std::uint64_t mixed)
{
    return shift_mix(mixed * HASH_MULTIPLIER_INVERSE) * HASH_MULTIPLIER_INVERSE;
}

// The state after the first whole words of bytes.
std::uint64_t state_after(std::string_view bytes, std::size_t words)
{
    auto state = HASH_SEED ^ (bytes.size() * HASH_MULTIPLIER);
    for (std::size_t k = 0; k < words; ++k)
        state = (state ^ mixed_word(word_at(bytes, 8 * k))) * HASH_MULTIPLIER;
    return state;
}

// Wordings of 40 bytes: a fixed beginning (two words), a number (one word),
// a word chosen so that the state after it is always the same, and a fixed
// end. A chosen word holding a byte that a line or a lookup would treat
// specially (NUL, CR, LF, the apostrophe) is passed over.
std::vector<std::string> colliding_wordings(std::size_t count)
{
    const std::string beginning = "Valeur du champ ";
    const std::string end = " inconnu";
    auto wording_with = [&](const std::string& number, const std::string& chosen) {
        return beginning + number + chosen + end;
    };
    const auto target = state_after(wording_with("00000000", "--------"), 4);
    std::vector<std::string> wordings;
    for (std::uint64_t number = 0; wordings.size() < count; ++number) {
        auto digits = std::to_string(100000000 + number).substr(1);
        const auto before = state_after(wording_with(digits, "--------"), 3);
        const auto chosen = bytes_of(word_mixed_into((target * HASH_MULTIPLIER_INVERSE) ^ before));
        if (chosen.find_first_of(std::string_view("\0\r\n'", 4)) == std::string::npos)
            wordings.push_back(wording_with(digits, chosen));
    }
    return wordings;
}

// An old file of the wordings with their translations and a skeleton of
// the same wordings in another order with drafts, both of MAX_FILE_SIZE.
MaximumSizePair pair_of(std::vector<std::string> wordings, const WordingMaker& maker, SeededRandom& random)
{
    random.shuffle(wordings);
    std::vector<Pair> old_pairs;
    for (const auto& wording : wordings)
        old_pairs.push_back({ wording, maker.translation(wording, TRANSLATOR) });
    random.shuffle(wordings);
    std::vector<Pair> skeleton;
    for (const auto& wording : wordings)
        skeleton.push_back({ wording, maker.translation(wording, SKELETON_DRAFT) });
    fit_to_size(skeleton, MAX_FILE_SIZE, maker, random);
    fit_to_size(old_pairs, MAX_FILE_SIZE, maker, random);
    return { joined(skeleton), joined(old_pairs) };
}

}

std::uint64_t standard_library_string_hash(std::string_view bytes)
{
    auto state = state_after(bytes, bytes.size() / 8);
    if (bytes.size() % 8 != 0)
        state = (state ^ word_at(bytes, bytes.size() / 8 * 8)) * HASH_MULTIPLIER;
    return shift_mix(shift_mix(state) * HASH_MULTIPLIER);
}

HashCollisionPairs hash_collision_pairs(std::uint64_t seed)
{
    SeededRandom random(seed);
    const WordingMaker maker;
    std::unordered_set<std::string> taken;
    auto crafted = pair_of(colliding_wordings(MAX_PAIRS), maker, random);
    auto ordinary = pair_of(distinct_wordings(maker, random, MAX_PAIRS, taken), maker, random);
    return { std::move(crafted), std::move(ordinary) };
}

MaximumSizePair one_pair_files()
{
    return { "Open\r\n", "Open\r\nAbrir" };
}

}
