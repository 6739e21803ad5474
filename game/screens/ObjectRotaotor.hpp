#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"

namespace game {

// A decoration that spins about the axis perpendicular to the screen.
class ObjectRotaotor : public tt::ComponentOf<ObjectRotaotor> {
public:
    std::int32_t _rotationSpeed = 15;  // degrees per second, clockwise on screen

    void update() override;
};

}  // namespace game
