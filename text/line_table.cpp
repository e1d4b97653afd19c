#include "text/line_table.h"

#include "text/range_failure.h"

namespace text {

void LineTable::throw_range_failure()
{
    throw RangeFailure();
}

}
