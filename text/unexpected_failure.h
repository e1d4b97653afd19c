#pragma once

#include <exception>
#include <string>

namespace text {

// What a translator is told of a failure that no message of its own
// foresaw: "Unexpected error / Erreur inattendue", then the exception's own
// text, or, for a want of memory, what it is and what to do.
std::string unexpected_failure(const std::exception& failure);

// The same for an exception of no known type.
std::string unexpected_failure();

}
