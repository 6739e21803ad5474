#pragma once

// The flags by which the screens ask things of one another, read by the other side in its frame
// step, none persisted. The run's session (GameSession) holds one of each group, under the name
// of the class it belongs to: session.win_popup.start, session.restart_locations.end_loc. They
// live here, below every folder of the game, so that the question play can raise the popup's
// flags without seeing the popup, and the popup can still call on the question screen: the
// folders of the game then depend on one another in one direction only.
namespace game {

struct WinPopUpFlags {
    // What a solved question pays; the question play keeps it pending from the solve.
    static constexpr float pay = 60.0f;           // coins of a solved question
    static constexpr float doubled_pay = 120.0f;  // after the doubling video

    bool start = false;             // the popup is shown
    int rate_int = 0;               // questions counted since the prompt closed
    bool question_skip = false;     // the popup stands for a paid skip
    bool win_popap_active = false;  // a solved question waits for OK
    float money_ = pay;             // the pay shown on the popup
    bool reward_view = false;       // the doubling video was watched for this one
};

struct WinTableFlags {
    bool win_start = false;  // the win decoration plays
};

struct RestartLocationsFlags {
    bool end_loc = false;  // a location has just ended; the list is requested
};

struct GridAnimFlags {
    bool start_anim = false;  // request to play the shake
    bool active = false;      // the shake is running; taps on tiles are ignored
};

struct ZatemnenieFlags {
    bool exit_anim = false;  // request to end the solved-question overlay
};

// The game-wide input lock: set while a solved question waits for its popup. Hint popups, the
// return of placed tiles and the transition to the location list are refused while it is set.
struct ButtonBlockFlags {
    bool block = false;
};

}  // namespace game
