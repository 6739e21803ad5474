#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Clock.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/Store.hpp"
#include "game/state/CrossScreenFlags.hpp"
#include "game/state/Language.hpp"
#include "game/state/Locations.hpp"
#include "game/state/PendingBookings.hpp"
#include "game/state/RunConfig.hpp"
#include "game/state/Wallet.hpp"

namespace tt {
class Audio;
class Platform;
class Resources;
}  // namespace tt

namespace game {

class FirstGameScreen;
class Logger;
class Podskazki;
class WinPopUp;
class payoutscripts;

// The state of one run of the main scene: every value that the screens share, under the name of
// the class it belongs to. It is a component of the scene's root, made before any other object
// of the scene and destroyed with it, so that a new scene (and a test's new game in the same
// process) starts from a fresh one with nothing to reset.
//
// The ad service is not in here: it lives across scenes, and a reward that arrives after a
// reload goes to the popup of the session of that moment (of_current_scene()).
class GameSession : public tt::Component {
public:
    // The scene hands it the engine's services that its parts write through.
    GameSession(RunConfig run, tt::Store& store, tt::Clock& clock, tt::PlatformLog& log,
                tt::Audio& audio, tt::Platform& platform, tt::Resources& resources)
        : config(std::move(run)),
          pending_bookings(store, clock, log),
          wallet(store, pending_bookings),
          store_(store),
          clock_(clock),
          log_(log),
          audio_(audio),
          platform_(platform),
          resources_(resources) {}

    // The session of the main scene that holds `object`. Every object of the main scene has one.
    static GameSession& of(const tt::Object& object);
    // The session of the scene on show, none in the splash scene: for what arrives from outside
    // any scene (an ad reward) and must reach the objects of the scene of that moment.
    static GameSession* of_current_scene();

    // One per scene: never copied with a template.
    std::unique_ptr<tt::Component> clone() const override;

    RunConfig config;  // the app's for the run; a test may point it at its own server

    // GlobalScript: the stars and the location of the run (its coins are the wallet's)
    struct GlobalScriptState {
        float stars = 0.0f;  // the global star count
        int curr_loc = 1;    // 1..11, not persisted
        std::array<int, locations::count> stars_locs_{};
        // The star count of location n (1..11), mirroring "stars_loc_n".
        int& stars_loc(int n);
    } global_script;

    // Localisations: the language the game speaks, English until the stored one is applied
    struct LocalisationsState {
        Language lang = Language::English;
    } localisations;

    WinPopUpFlags win_popup;
    WinTableFlags win_table;
    RestartLocationsFlags restart_locations;
    GridAnimFlags grid_anim;
    ZatemnenieFlags zatemnenie;
    ButtonBlockFlags button_block;

    // DayCalculator: the days of the seven-day gift and challenge
    struct DayCalculatorState {
        tt::DateTime startDate;  // the first start, to the second
        tt::DateTime today;      // refreshed whenever the day index is asked
    } day_calculator;

    // AssetsDownload: the download popup of the location packs
    struct AssetsDownloadState {
        int curr_loc_num = 2;        // the location 2 to 10 the popup works for
        bool restart_popUp = false;  // the popup has just been opened and resets itself
    } assets_download;

    // When a letter tile last went into a cell, counted over all tiles of a board: the keyboard's
    // Backspace takes back the latest placement.
    struct Placements {
        std::uint64_t placements_ = 0;
    } all_symbols_script, game_screen_tile;

    PendingBookings pending_bookings;
    Wallet wallet;  // GlobalScript's money: the balance and its shown value

    // The objects the others call on, each the first of its kind to wake; empty once it is gone.
    tt::Ref<FirstGameScreen> board;
    tt::Ref<Podskazki> hints;
    tt::Ref<tt::Object> hints_panel;  // the object of `hints`, which carries its HintLists
    tt::Ref<WinPopUp> solved_popup;
    tt::Ref<payoutscripts> payout;
    tt::Ref<Logger> logger;

    tt::Store& store() const { return store_; }
    tt::Clock& clock() const { return clock_; }
    tt::PlatformLog& log() const { return log_; }
    tt::Audio& audio() const { return audio_; }
    tt::Platform& platform() const { return platform_; }
    tt::Resources& resources() const { return resources_; }

private:
    tt::Store& store_;
    tt::Clock& clock_;
    tt::PlatformLog& log_;
    tt::Audio& audio_;
    tt::Platform& platform_;
    tt::Resources& resources_;
};

}  // namespace game
