/*
 * Scales the turn by frame time: at speed 15, a 0.02 s frame adds 0.3 degrees.
 */
#include "game/screens/ObjectRotaotor.hpp"

#include "engine/core/Clock.hpp"
#include "engine/core/Scene.hpp"

namespace game {

void ObjectRotaotor::update() {
    const auto dt = static_cast<float>(object().scene()->clock().dt());
    object().transform.rotation += static_cast<float>(_rotationSpeed) * dt;
}

}  // namespace game
