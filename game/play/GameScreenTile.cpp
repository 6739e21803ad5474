/*
 * Hands taps on a letter tile to its screen and plays the moves that the screen answers with.
 */
#include "game/play/GameScreenTile.hpp"

#include "engine/core/Scene.hpp"
#include "engine/core/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/GameScreen.hpp"
#include "game/state/GameSession.hpp"

namespace game {

void GameScreenTile::on_pointer_down() {
    if (gs != nullptr) {
        gs->tap(*this);
    }
}

tt::Text* GameScreenTile::label() const {
    return object().get_in_children<tt::Text>();
}

void GameScreenTile::move_to(const tt::Object& cell) {
    placed = true;
    // go_home() leaves this turn as it was, so it means something only while `placed` is true.
    placed_turn = ++GameSession::of(object()).game_screen_tile.placements_;
    tt::Tweens& tweens = object().scene()->tweens();
    // A jump still under way would otherwise go on pulling the tile to its old target.
    tweens.kill(object());
    // The pool's container sits at the world origin, so a world position is a local one.
    tweens.move(object(), cell.world_position(), move_time);
    tweens.scale(object(), cell_scale, move_time);
}

void GameScreenTile::go_home() {
    placed = false;
    tt::Tweens& tweens = object().scene()->tweens();
    tweens.kill(object());
    tweens.move(object(), home, move_time);
    tweens.scale(object(), pool_scale, move_time);
}

}  // namespace game
