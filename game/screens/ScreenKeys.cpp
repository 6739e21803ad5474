#include "game/screens/ScreenKeys.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Utf8.hpp"

namespace game {

std::string ScreenKeys::title_letter(char32_t typed) {
    if (typed >= U'a' && typed <= U'z') {
        typed -= U'a' - U'A';
    } else if (typed >= U'а' && typed <= U'я') {
        typed -= U'а' - U'А';
    } else if (typed == U'ё' || typed == U'Ё') {
        typed = U'Е';
    }
    return tt::utf8_encode(typed);
}

void ScreenKeys::on_text(std::string_view utf8) {
    // A typed letter taps its tile as a finger would: through the engine's input routing.
    tt::Engine& engine = tt::Engine::current();
    for (char32_t typed : tt::utf8_decode(utf8)) {
        tt::Object* tile = pool_tile_showing ? pool_tile_showing(title_letter(typed)) : nullptr;
        if (tile != nullptr) {
            // A neighbour on its way to a cell may fly over the tile: that is no cover.
            engine.tap_within(*tile, *tile->parent());
        }
    }
}

void ScreenKeys::on_key(tt::Key key) {
    // As on_text: the keys tap controls through the engine's input routing.
    tt::Engine& engine = tt::Engine::current();
    if (key == tt::Key::Backspace) {
        if (tt::Object* tile = last_placed ? last_placed() : nullptr) {
            engine.tap_within(*tile, *tile->parent());
        }
    } else if (key == tt::Key::Escape && back != nullptr && back->active_in_hierarchy()) {
        engine.tap(*back);
    }
}

}  // namespace game
