#pragma once

#include <memory>

#include "engine/core/Object.hpp"

namespace game {

// Switches between the three screen panels of the main scene. Each switch plays the transition
// animation (`hlopushka`, flag "start") for 0.5 s and swaps the panels under its cover, so the
// player never sees two screens at once. Switches neither cancel nor queue each other: each one
// swaps to its own target when its own wait ends, and the last to finish stays on screen.
class GamePathfinder : public tt::ComponentOf<GamePathfinder> {
public:
    tt::Object* hlopushka = nullptr;    // the transition animation; its Animator has "start"
    tt::Object* QuestionsUI = nullptr;  // set by the scene
    tt::Object* MenuUI = nullptr;
    tt::Object* LocationUI = nullptr;

    static constexpr double transition_seconds = 0.5;
    static constexpr float curtain_seconds = 0.22f;  // the clapperboard closes, or opens, in this

    void awake() override;  // the game always opens on the menu

    void go_main_menu();        // ignores the input lock
    void go_location_screen();  // refused while the input lock is set, unless a location just ended
    void go_question_screen();  // ignores the input lock

    tt::Routine go_main_menu_enum();
    tt::Routine go_location_screen_enum();
    tt::Routine go_question_screen_enum();

    // How many switches are waiting for their panels to swap.
    int pending_transitions() const { return static_cast<int>(pending_.use_count()) - 1; }
    // The clapperboard is open and out of the way: no switch is waiting and the last one's
    // curtain has finished opening, so the screen in view can be tapped.
    bool curtain_clear() const;

private:
    void begin(tt::Routine routine);
    // `pending` is held by the routine's frame for as long as the switch waits.
    tt::Routine switch_panels(tt::Object* hide_first, tt::Object* hide_second, tt::Object* show,
                              std::shared_ptr<const int> pending);
    void set_curtain(bool playing);

    // Every waiting switch holds a share of this token, so a switch dropped with its object
    // counts itself out as well.
    std::shared_ptr<const int> pending_ = std::make_shared<const int>(0);
    double curtain_open_at_ = 0.0;  // game time at which the curtain has opened
};

}  // namespace game
