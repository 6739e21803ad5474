/*
 * Passes the build's community address to the platform, which it reaches through the session of
 * the button's object.
 */
#include "game/engagement/DiscordButton.hpp"

#include <string>

#include "engine/platform/Platform.hpp"
#include "game/engagement/OutsideAddresses.hpp"
#include "game/state/GameSession.hpp"

namespace game {

void DiscordButton::Join() {
    GameSession::of(object()).platform().open_url(std::string(outside::community()));
}

}  // namespace game
