/*
 * Sums the sizes piece by piece; no pieces give 0.
 */
#include "text/pieces.h"

namespace text {

std::size_t Pieces::total_size() const
{
    std::size_t size = 0;
    for (std::size_t k = 0; k < count(); ++k)
        size += piece(k).size();
    return size;
}

}
