#pragma once

#include <cstdint>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// The moment a location is done: once the game is back on the location list after a location
// ended, a card over the list names it and shows its stars, until a tap or two seconds close
// it. The end of the location and the return to the list are the location's own, untouched:
// the card takes no taps, so the tap that closes it reaches the list as it always did.
class LocationCompleteCard : public tt::ComponentOf<LocationCompleteCard> {
public:
    static constexpr double seconds = 2.0;

    tt::Object* card = nullptr;  // `location_complete`, shown over the list
    tt::Object* list = nullptr;  // LocationUI
    tt::Text* heading = nullptr;
    tt::Text* name = nullptr;
    tt::Text* stars = nullptr;

    void update() override;
    void close();

private:
    void show(int loc);

    int ended_ = 0;  // the location that ended, until its card shows
    int shown_ = 0;  // the location whose card showed, until it is restarted
    double close_at_ = 0;
    std::uint64_t downs_at_show_ = 0;
};

}  // namespace game
