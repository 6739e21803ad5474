#pragma once

namespace game {

// The win decoration of a solved question.
class WinTable {
public:
    static inline bool win_start = false;  // the decoration plays
};

}  // namespace game
