#include "game/screens/Circle_Back.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Clock.hpp"
#include "engine/core/Scene.hpp"

namespace game {

void Circle_Back::awake() {
    born_ = object().scene()->clock().time();
}

void Circle_Back::on_enable() {
    go_when_due();
}

// Timed by the clock rather than a routine, so that a circle on a hidden panel still goes when
// its time is up (a routine would be dropped with the panel). The small margin absorbs the
// rounding of summed frame times.
bool Circle_Back::go_when_due() {
    if (object().scene()->clock().time() - born_ < lifetime_seconds - 1e-9) {
        return false;
    }
    object().destroy_later();
    return true;
}

void Circle_Back::update() {
    if (go_when_due()) {
        return;
    }
    const tt::Clock& clock = object().scene()->clock();
    // Along the circle's own axes: a turned circle drifts along its turned left and down.
    const float dt = static_cast<float>(clock.dt());
    const float radians = object().transform.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cos_r = std::cos(radians);
    const float sin_r = std::sin(radians);
    const tt::Vec2 step{-drift_left * dt, drift_down * dt};  // y points down on screen
    object().transform.position.x += step.x * cos_r - step.y * sin_r;
    object().transform.position.y += step.x * sin_r + step.y * cos_r;
}

}  // namespace game
