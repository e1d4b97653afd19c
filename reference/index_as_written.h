#pragma once

#include "text/text.h"
#include "update/wording_index.h"

#include <cstdint>
#include <string_view>

namespace reference {

// Builds the index's tables from the whole text of an old translation
// file, sorted at once. When no wording is found only NB_LIBELLES changes,
// to 0; a text of more than MAX_LIGNES lines throws RangeFailure and leaves
// the tables as they were.
void CONSTRUCTION_INDEX(update::WordingIndex& index, text::Text old_text);

// The lookup of a sorted index comparing the key with the wordings at every
// probe, as the search is written: the reference that entry_for must
// equal.
std::int32_t entry_for_by_wordings(const update::WordingIndex& index, std::string_view wording);

}
