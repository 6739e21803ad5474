#pragma once

#include "engine/core/Object.hpp"

namespace game {

class GamePathfinder;

// The location list's return control: back to the menu the moment the pointer goes down.
class LocationsButtons : public tt::ComponentOf<LocationsButtons> {
public:
    GamePathfinder* cam_scripts = nullptr;

    bool handles_pointer() const override { return true; }
    bool acts_on_down() const override { return true; }
    void on_pointer_down() override;
};

}  // namespace game
