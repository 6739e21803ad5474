#pragma once

#include "engine/core/Object.hpp"

namespace game {

// The splash scene's timer: one second of the title, then the main scene "Game".
class SplashHandler : public tt::ComponentOf<SplashHandler> {
public:
    static constexpr double splash_seconds = 1.0;

    void awake() override;
    tt::Routine go();
};

}  // namespace game
