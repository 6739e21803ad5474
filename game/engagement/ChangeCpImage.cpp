/*
 * Turns through pictures with a routine that waits, shows one and then starts its own successor; a
 * tap opens the promoted page.
 */
#include "game/engagement/ChangeCpImage.hpp"

#include <algorithm>
#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Image.hpp"
#include "game/engagement/OutsideAddresses.hpp"
#include "game/state/GameSession.hpp"

namespace game {

void ChangeCpImage::on_enable() {
    Recursive();
}

void ChangeCpImage::Recursive() {
    start_routine(cycle());
}

// The routine ends with the object's deactivation; each cycle starts the next.
tt::Routine ChangeCpImage::cycle() {
    co_await tt::wait(seconds_per_picture);
    // With two pictures the count is 2, so the turn at i = 2 keeps the last picture for another
    // wait; an empty list changes nothing.
    const auto count = std::min<std::size_t>(Images.size(), pictures_shown);
    if (MainImage != nullptr && static_cast<std::size_t>(i) < count) {
        MainImage->picture = Images[static_cast<std::size_t>(i)];
    }
    i = (i + 1) % pictures_shown;
    Recursive();
}

void ChangeCpImage::CpAd() {
    GameSession::of(object()).platform().open_url(std::string(outside::promoted_game()));
}

}  // namespace game
