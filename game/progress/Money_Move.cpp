/*
 * Steers a coin to the counter by replacing its tweens every frame, then plays the arrival sound
 * and removes it; without a counter the coin goes silently on its first update.
 */
#include "game/progress/Money_Move.hpp"

#include "engine/Engine.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Sounds.hpp"

namespace game {

void Money_Move::start() {
    if (tt::Scene* scene = object().scene()) {
        money_icon = scene->root().find_with_tag("money icon");
    }
}

void Money_Move::update() {
    tt::Object& coin = object();
    if (money_icon == nullptr) {
        coin.destroy_later();
        return;
    }
    // The move target is a local position, so both world points are brought into the parent's
    // space before subtracting.
    const tt::Affine to_parent =
        coin.parent() != nullptr ? coin.parent()->world_matrix().inverse() : tt::Affine{};
    const tt::Vec2 offset = to_parent.apply(money_icon->world_position().xy()) -
                            to_parent.apply(coin.world_position().xy());
    if (offset.x * offset.x + offset.y * offset.y < arrived_squared_distance) {
        GameSession::of(coin).audio().play(sounds::coin);
        coin.destroy_later();
        return;
    }
    tt::Tweens& tweens = coin.scene()->tweens();
    // Drops last frame's tweens so that they don't compete with the new pair.
    tweens.kill(coin);
    const tt::Vec3 here = coin.transform.position;
    tweens.move(coin, {here.x + offset.x, here.y + offset.y, here.z}, move_seconds);
    tweens.scale(coin, scale_point, move_seconds);
}

}  // namespace game
