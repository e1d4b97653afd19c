/*
 * Builds one bilingual line from an exception, choosing its ending by the exception's dynamic
 * type.
 */
#include "text/unexpected_failure.h"

#include <new>

namespace text {

namespace {

constexpr const char* UNEXPECTED = "Unexpected error / Erreur inattendue";

}

// std::bad_array_new_length derives from std::bad_alloc, so the cast catches it too and what() is
// not used for it.
std::string unexpected_failure(const std::exception& failure)
{
    // The system's "std::bad_alloc" tells a translator nothing.
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return std::string(UNEXPECTED) + " — not enough memory: close other programs and try again / mémoire "
            "insuffisante : fermez d'autres programmes et réessayez";
    return std::string(UNEXPECTED) + " : " + failure.what();
}

std::string unexpected_failure()
{
    return UNEXPECTED;
}

}
