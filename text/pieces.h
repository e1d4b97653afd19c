#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

// A text given as consecutive pieces that stay where they already lie, so
// that it can be written without being copied together first.
class Pieces {
public:
    virtual ~Pieces() = default;

    virtual std::size_t count() const = 0;
    virtual std::string_view piece(std::size_t index) const = 0;

    // The sum of the pieces' sizes; a text that knows it may say so faster.
    virtual std::size_t total_size() const;
};

}
