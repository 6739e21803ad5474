#pragma once

#include <array>
#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/Locations.hpp"

namespace game {

class FirstGameScreen;
class GamePathfinder;

// The location list: its labels, rewritten on every frame from the game state, and the entry
// of each location. A press plays the location, or, for a location 2 to 10 whose pack is not
// installed in this run, opens the download popup. A finished location is not entered here.
class LocationScript : public tt::ComponentOf<LocationScript> {
public:
    // Every star counter reads out of this, also for the locations that end after 30 questions.
    static constexpr int stars_shown_out_of = 50;
    // A location's star counter: "12/50".
    static std::string stars_text(int stars);

    tt::Object* download_popup = nullptr;  // its Animator has "start"
    FirstGameScreen* gs = nullptr;
    GamePathfinder* pathfinders = nullptr;
    // Index 0 is location 1. Location 1 has no star icon of its own: its slot stays empty.
    std::array<tt::Text*, locations::count> t_stars{};
    std::array<tt::Object*, locations::count> obj_stars{};

    void awake() override;
    void on_enable() override;  // a list coming into view shows fresh labels at once
    void update() override;

    // The press on a location's entry (the named action "LocationScript.Button_LocN").
    void enter(int location);
    void BackQuestButton();

private:
    void refresh_labels();
    void enter_built_in(int loc);
    void enter_downloadable(int loc);
    void play_or_end(int loc);
    void play(int loc);
    void open_download(int loc);
};

}  // namespace game
