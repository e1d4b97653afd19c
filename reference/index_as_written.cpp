/*
 * Builds an index sorted at once, and searches a sorted one by comparing whole wordings at each
 * probe.
 */
#include "reference/index_as_written.h"

#include <cassert>
#include <utility>

namespace reference {

void CONSTRUCTION_INDEX(update::WordingIndex& index, text::Text old_text)
{
    (void)index.build(text::InputText(std::move(old_text)), update::WordingIndex::Sorting::Now);
}

std::int32_t entry_for_by_wordings(const update::WordingIndex& index, std::string_view wording)
{
    assert(index.index_sorted());
    text::Text shrunk;
    const auto key = update::lookup_key(wording, shrunk);
    // An empty key has no first byte to choose a bucket with, so it returns before front() is
    // called.
    if (key.empty())
        return 0;
    return update::probe(
        index, static_cast<unsigned char>(key.front()),
        [&](std::int32_t entry) { return index.wording_of(entry) == key; },
        [&](std::int32_t entry) { return index.wording_of(entry) > key; });
}

}
