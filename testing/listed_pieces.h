/*
 * Holds a vector of strings and serves it one by one as text::Pieces.
 */
#pragma once

#include "text/pieces.h"

#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// A text given as the pieces listed, in order.
class ListedPieces final : public text::Pieces {
public:
    explicit ListedPieces(std::vector<std::string> pieces)
        : m_pieces(std::move(pieces))
    {
    }
    std::size_t count() const override { return m_pieces.size(); }
    // The view points into m_pieces, so it must not outlive this object, and index must be below
    // count().
    std::string_view piece(std::size_t index) const override { return m_pieces[index]; }

    std::string joined() const
    {
        std::string all;
        for (const auto& piece : m_pieces)
            all += piece;
        return all;
    }

private:
    std::vector<std::string> m_pieces;
};

}
