#pragma once

#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace tt {
class Animator;
}

namespace game {

// The solved-question popup. Its object stays active; the scene's animation flag "start"
// shows and hides the popup's panel, and follows `start` on every frame.
class WinPopUp : public tt::ComponentOf<WinPopUp> {
public:
    static inline WinPopUp* instance = nullptr;
    static inline bool start = false;             // the popup is shown
    static inline bool win_popap_active = false;  // a solved question waits for OK
    static inline bool question_skip = false;     // the popup stands for a paid skip
    static inline int rate_int = 0;               // solved questions since the rating prompt closed

    static void reset_statics() {
        instance = nullptr;
        start = false;
        win_popap_active = false;
        question_skip = false;
        rate_int = 0;
    }

    tt::Animator* anim = nullptr;
    bool but_ok_blocked = false;  // OK is ignored until the skip reset has run

    void awake() override;
    void update() override;

    // The popup's OK control (the scene runs FirstGameScreen.NextCartoon with it).
    void OK_Button();

    // The end-of-location tests on the current location: `Check_From_Complited_Location` when
    // its star count has just reached the location's size, the OK-time check at the OK of its
    // last question (where a solved question's star is still to come).
    void Check_From_Complited_Location();
    void check_completion_at_ok();

private:
    tt::Routine skip_reset();
    void end_location(int loc);
};

}  // namespace game
