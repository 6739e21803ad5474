#pragma once

namespace game {

// The game-wide input lock: set while a solved question waits for its popup. Hint popups, the
// return of placed tiles and the transition to the location list are refused while it is set.
class Button_Block {
public:
    static inline bool block = false;
};

}  // namespace game
