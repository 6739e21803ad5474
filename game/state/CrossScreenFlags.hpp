#pragma once

// The flags by which the screens ask things of one another: plain statics, read by the other
// side in its frame step, none persisted. Each group belongs to the class of its name, which
// inherits it, so the code reads them as WinPopUp::start or RestartLocations::end_loc. They live
// here, below every folder of the game, so that the question play can raise the popup's flags
// without seeing the popup, and the popup can still call on the question screen: the folders of
// the game then depend on one another in one direction only.
namespace game {

struct WinPopUpFlags {
    // What a solved question pays; the question play keeps it pending from the solve.
    static constexpr float pay = 60.0f;           // coins of a solved question
    static constexpr float doubled_pay = 120.0f;  // after the doubling video

    static inline bool start = false;             // the popup is shown
    static inline int rate_int = 0;               // questions counted since the prompt closed
    static inline bool question_skip = false;     // the popup stands for a paid skip
    static inline bool win_popap_active = false;  // a solved question waits for OK
};

struct WinTableFlags {
    static inline bool win_start = false;  // the win decoration plays
};

struct RestartLocationsFlags {
    static inline bool end_loc = false;  // a location has just ended; the list is requested
};

}  // namespace game
