#pragma once

#include "update/wording_index.h"

#include <cstdint>
#include <vector>

namespace worksheet {

// The old wordings a wording to translate may be offered, from the sorted
// index of the old file, by their wording lines: one per group of equal
// wordings with a non-empty translation, the one the lookup gives when that
// one has a translation, else the first that has one; in the old file's
// order. What the old file alone tells, which may be worked out while a run
// still reads the skeleton.
std::vector<std::int32_t> suggestion_candidates(const update::WordingIndex& index);

}
