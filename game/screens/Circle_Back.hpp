#pragma once

#include "engine/core/Object.hpp"

namespace game {

// A background circle that drifts slowly left and down and is gone after ten seconds.
class Circle_Back : public tt::ComponentOf<Circle_Back> {
public:
    static constexpr double lifetime_seconds = 10.0;
    static constexpr float drift_left = 1.3f;   // scene units per second
    static constexpr float drift_down = 0.75f;  // scene units per second

    void awake() override;
    void on_enable() override;  // a circle whose time ran out while hidden is not shown again
    void update() override;

private:
    // Destroys the circle once its ten seconds are up; true if it did.
    bool go_when_due();

    double born_ = 0.0;  // game time of creation
};

}  // namespace game
