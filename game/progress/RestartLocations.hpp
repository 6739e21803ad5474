#pragma once

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/GameSession.hpp"

namespace game {

class GamePathfinder;

// The end of a location and its restart. When a location ends, the session's
// `restart_locations.end_loc` asks for the location list on every frame until a routine clears it
// 0.2 s later. A finished location is entered again only through the restart popup, which sets it
// back to its first question with no stars and marks it as replayed, so that its questions no
// longer raise the global star count.
class RestartLocations : public tt::ComponentOf<RestartLocations> {
public:
    static constexpr double end_signal_seconds = 0.2;
    static constexpr double popup_close_seconds = 1.0;

    tt::Object* pop_up_restart = nullptr;  // the popup; its Animator has "start"
    tt::Text* pop_up_t = nullptr;          // which location was passed, written at each opening
    GamePathfinder* GamePath = nullptr;
    int loc_num = 1;  // the location the popup is about

    // The star count at which a location ends: exactly, when a star has just been added, and at
    // least, at the OK of its last question (where the star of a solved question is still due).
    static int completion_target(int loc);
    static int ok_time_target(int loc);

    void awake() override;
    void update() override;

    // The restart popup of a finished location (the named action
    // "RestartLocations.Open_PopUp_LocN").
    void open_popup(int location);
    void RestartLoc();
    void Close();

private:
    GameSession& session() const { return GameSession::of(object()); }
    void show_popup();
    tt::Routine clear_end_loc();
    tt::Routine hide_popup_later();
};

}  // namespace game
