#pragma once

#include "bench/seeded_random.h"

#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Texts that look like those of a user interface: French wordings (short
// labels, messages, help paragraphs) with accents and apostrophes, and
// Spanish translations of about the same length, all in Windows-1252.
class WordingMaker {
public:
    WordingMaker();

    std::string wording(SeededRandom& random) const;

    // The same wording and salt always give the same translation; another
    // salt gives another one, as a second translator would.
    std::string translation(std::string_view wording, std::uint64_t salt) const;

    // One word of the target language, to lengthen a translation line.
    const std::string& target_word(SeededRandom& random) const;

private:
    std::string label(SeededRandom& random) const;
    std::string sentence(SeededRandom& random) const;

    struct Vocabulary {
        std::vector<std::string> nouns, adjectives, openers, verbs, objects, complements, endings;
        std::vector<std::string> target_words, target_endings;
    };
    Vocabulary m_words;
};

}
