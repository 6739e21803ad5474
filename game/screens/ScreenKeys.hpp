#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace game {

// A screen's keyboard on a desktop. On a question screen a typed letter presses a pool tile that
// shows it and Backspace the tile placed last, which sends it home; on any screen Escape presses
// the back control. Every press lands where a finger would, so whatever covers the board (the
// solved overlay, a popup) stops the keyboard as it stops a finger, and the tiles' own rules
// (taps refused while the rows shake, no empty cell left) hold for keys as well.
class ScreenKeys : public tt::ComponentOf<ScreenKeys> {
public:
    // Set by the scene: the pool tile that shows the letter (capital, as titles are written) or
    // none, the tile that went into a cell last or none (both unset away from a board), and the
    // screen's back control.
    std::function<tt::Object*(std::string_view letter)> pool_tile_showing;
    std::function<tt::Object*()> last_placed;
    tt::Object* back = nullptr;

    // Types on `board`, a question screen with pool_tile_showing(letter) and last_placed_tile().
    template <class Board>
    void type_on(Board& board) {
        pool_tile_showing = [&board](std::string_view letter) -> tt::Object* {
            auto* tile = board.pool_tile_showing(letter);
            return tile != nullptr ? &tile->object() : nullptr;
        };
        last_placed = [&board]() -> tt::Object* {
            auto* tile = board.last_placed_tile();
            return tile != nullptr ? &tile->object() : nullptr;
        };
    }

    bool handles_keys() const override { return true; }
    void on_text(std::string_view utf8) override;
    void on_key(tt::Key key) override;

    // The letter of the title that a typed character stands for: Latin and Russian letters in
    // capitals, Ё as Е (titles write it so); anything else as it is.
    static std::string title_letter(char32_t typed);
};

}  // namespace game
