#include "text/line_table.h"

#include "text/range_failure.h"

namespace text {

void LineTable::store(int slot, std::string_view line)
{
    if (slot < 1 || slot > MAX_LIGNES)
        throw RangeFailure();
    m_slots[static_cast<std::size_t>(slot)] = line;
}

}
