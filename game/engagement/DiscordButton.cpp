#include "game/engagement/DiscordButton.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/engagement/OutsideAddresses.hpp"

namespace game {

void DiscordButton::Join() {
    tt::Engine::current().platform().open_url(std::string(outside::community()));
}

}  // namespace game
