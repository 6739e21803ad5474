#pragma once

#include "engine/core/Object.hpp"

namespace game {

// The community button: opens the invitation page of the game's players' community.
class DiscordButton : public tt::ComponentOf<DiscordButton> {
public:
    void Join();
};

}  // namespace game
