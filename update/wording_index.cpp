#include "update/wording_index.h"

#include "text/blanks.h"
#include "text/line_split.h"
#include "update/shell_sort.h"

#include <memory>
#include <span>
#include <utility>

namespace update {

std::vector<LIBELLE_NUMERO_LIGNE> INDEX_LIBELLES(MAX_LIBELLES + 1);
std::int32_t NB_LIBELLES = 0;
std::array<std::int32_t, 257> DEBUT_PAR_CARACTERE {};
text::LineTable LIGNES_TRADUCTION;
std::unique_ptr<const text::Text> TEXTE_TRADUCTION;

namespace {

unsigned first_byte(std::string_view wording)
{
    return static_cast<unsigned char>(wording.front());
}

// Slot c gets the first entry whose wording starts with a byte >= c, from
// the first entry's byte to the last one's; every other slot keeps E.
void fill_bucket_starts(std::int32_t count)
{
    DEBUT_PAR_CARACTERE.fill(count);
    auto previous = first_byte(INDEX_LIBELLES[1].LIBELLE);
    DEBUT_PAR_CARACTERE[previous] = 1;
    for (std::int32_t j = 2; j <= count; ++j) {
        const auto byte = first_byte(INDEX_LIBELLES[static_cast<std::size_t>(j)].LIBELLE);
        if (byte > previous) {
            for (auto slot = previous + 1; slot <= byte; ++slot)
                DEBUT_PAR_CARACTERE[slot] = j;
            previous = byte;
        }
    }
}

}

void CONSTRUCTION_INDEX(text::Text old_text)
{
    // The fresh tables view the new text; they replace the module's tables
    // only once something is indexed, as the old ones view the old text.
    // The text is held on the heap so that moving its owner never moves
    // the bytes the tables view.
    auto owned_text = std::make_unique<const text::Text>(std::move(old_text));
    static text::LineTable fresh_lines;
    int line_count = 0;
    text::DECOUPAGE_LIGNES(*owned_text, fresh_lines, line_count);

    const int pairs = line_count / 2;
    std::vector<LIBELLE_NUMERO_LIGNE> entries;
    entries.reserve(static_cast<std::size_t>(pairs));
    for (int pair = 1; pair <= pairs; ++pair) {
        const int line = 2 * pair - 1;
        const auto wording = text::without_blanks(fresh_lines[line]);
        if (!wording.empty())
            entries.push_back({ wording, line });
    }
    if (entries.empty()) {
        NB_LIBELLES = 0;
        return;
    }

    shell_sort_by_ranks(entries);

    const auto count = static_cast<std::int32_t>(entries.size());
    std::copy(entries.begin(), entries.end(), INDEX_LIBELLES.begin() + 1);
    std::fill(INDEX_LIBELLES.begin() + 1 + count, INDEX_LIBELLES.end(), LIBELLE_NUMERO_LIGNE {});
    NB_LIBELLES = count;
    fill_bucket_starts(count);
    LIGNES_TRADUCTION.swap(fresh_lines);
    TEXTE_TRADUCTION = std::move(owned_text);
}

std::int32_t entry_for(std::string_view wording)
{
    auto trimmed = text::without_blanks(wording);
    if (trimmed.empty())
        return 0;
    text::Text shrunk;
    if (text::has_run_of(trimmed, '\'')) {
        shrunk = trimmed;
        text::SUPPRESSION_DOUBLONS(shrunk, '\'');
        trimmed = shrunk;
    }
    const std::string_view key = trimmed;

    // An entry number outside 1 to NB_LIBELLES never equals the key.
    auto equals_key = [&](std::int32_t entry) {
        return entry >= 1 && entry <= NB_LIBELLES
            && INDEX_LIBELLES[static_cast<std::size_t>(entry)].LIBELLE == key;
    };

    const auto c = first_byte(key);
    std::int32_t lo = DEBUT_PAR_CARACTERE[c];
    std::int32_t hi = DEBUT_PAR_CARACTERE[c + 1];
    if (hi < lo)
        return 0;
    std::int32_t step = hi - lo;
    while (true) {
        if (step == 0)
            return equals_key(lo) ? lo : 0;
        const auto middle = lo + step;
        if (equals_key(middle))
            return middle;
        // lo <= middle <= hi <= NB_LIBELLES here, so the entry exists.
        if (INDEX_LIBELLES[static_cast<std::size_t>(middle)].LIBELLE > key)
            hi = middle - 1;
        else
            lo = middle + 1;
        step = hi - lo == 1 ? 1 : (hi - lo) / 2;
    }
}

std::string_view translation_of(std::int32_t entry)
{
    return LIGNES_TRADUCTION[INDEX_LIBELLES[static_cast<std::size_t>(entry)].NUMERO_LIGNE + 1];
}

text::Text RECHERCHE_TRADUCTION(std::string_view wording)
{
    const auto entry = entry_for(wording);
    return entry == 0 ? text::Text() : text::Text(translation_of(entry));
}

}
