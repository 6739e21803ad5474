#pragma once

#include <array>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/pictures/Picture.hpp"

namespace tt {
class Animator;
class Image;
}  // namespace tt

namespace game {

// The rating prompt, opened by the solved-question popup after every eighth question until the
// player rates. Five stars to light (shown only, never stored or sent), a rate button that
// opens the game's store page and stops the prompt for good, and a close button.
class RatePopUp : public tt::ComponentOf<RatePopUp> {
public:
    static constexpr double close_seconds = 1.0;

    tt::PictureRef star_empty;
    tt::PictureRef star_full;
    std::array<tt::Image*, 5> star{};  // star1 .. star5, left to right
    tt::Animator* anim = nullptr;

    void on_enable() override;  // the first showing in a run sets the prompt up

    void ButStar1() { light(1); }
    void ButStar2() { light(2); }
    void ButStar3() { light(3); }
    void ButStar4() { light(4); }
    void ButStar5() { light(5); }
    void ButRate();
    void ButClose();

private:
    void light(int stars);
    tt::Routine Off();
    bool set_up_ = false;
};

}  // namespace game
