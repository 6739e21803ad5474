#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace game {

// A coin of a solved question's pay, flying from the popup to the coin counter (the object
// tagged "money icon"). Each frame it starts a fresh 0.25 s move and scale towards the
// counter, so it closes in ever more slowly, and it goes once it has arrived.
class Money_Move : public tt::ComponentOf<Money_Move> {
public:
    static constexpr float move_seconds = 0.25f;
    // Arrived: closer than a tenth of a canvas pixel. Any closer and the float positions of the
    // canvas might never get there.
    static constexpr float arrived_squared_distance = 0.01f;

    tt::Vec3 scale_point{0.5f, 0.5f, 1.0f};  // the coin's scale on arrival, a scene value
    tt::Object* money_icon = nullptr;        // found when the coin appears

    void start() override;
    void update() override;
};

}  // namespace game
