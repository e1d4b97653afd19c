#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace update {

// The rank of each wording among the distinct wordings, from 0, in the
// index's byte order: equal wordings share a rank, and a rank is less than
// another exactly when its wording sorts first.
std::vector<std::uint32_t> wording_ranks(std::span<const std::string_view> wordings);

}
