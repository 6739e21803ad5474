#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace pool_testing {

// The pool tile that shows the letter on either question board; a missing one fails the test
// and stops it, since every later step would tap nothing.
template <class Board>
auto& tile_showing(const Board& board, const std::string& letter) {
    auto* tile = board.pool_tile_showing(letter);
    if (tile == nullptr) {
        ADD_FAILURE() << "no pool tile shows " << letter;
        throw std::runtime_error("no pool tile shows " + letter);
    }
    return *tile;
}

}  // namespace pool_testing
