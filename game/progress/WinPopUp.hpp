#pragma once

#include "engine/Object.hpp"

namespace game {

// The solved-question popup.
class WinPopUp : public tt::ComponentOf<WinPopUp> {
public:
    static inline WinPopUp* instance = nullptr;
    static inline bool start = false;              // the popup is shown
    static inline bool win_popap_active = false;   // a solved question waits for OK
    static inline bool question_skip = false;      // the popup stands for a paid skip
    static inline int rate_int = 0;                // solved questions since the rating prompt closed

    static void reset_statics() {
        instance = nullptr;
        start = false;
        win_popap_active = false;
        question_skip = false;
        rate_int = 0;
    }
};

}  // namespace game
