#include "game/screens/ObjectRotaotor.hpp"

#include "engine/Engine.hpp"

namespace game {

void ObjectRotaotor::update() {
    const auto dt = static_cast<float>(tt::Engine::current().clock().dt());
    object().transform.rotation += static_cast<float>(_rotationSpeed) * dt;
}

}  // namespace game
