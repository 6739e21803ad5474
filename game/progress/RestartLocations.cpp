#include "game/progress/RestartLocations.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"
#include "game/state/Texts.hpp"

namespace game {

namespace {
tt::Store& store() {
    return tt::Engine::current().store();
}

void set_start(tt::Object* popup, bool value) {
    if (popup == nullptr) {
        return;
    }
    if (auto* animator = popup->get<tt::Animator>()) {
        animator->set_bool("start", value);
    }
}
}  // namespace

int RestartLocations::completion_target(int loc) {
    return locations::asked(loc);
}

// At the OK of a solved question its star is still to come, so 29 stars there mean the 30th
// question is done. Locations 1 to 9 wait for the star itself.
int RestartLocations::ok_time_target(int loc) {
    return loc >= 10 ? locations::asked(loc) - 1 : locations::asked(loc);
}

void RestartLocations::awake() {
    if (pop_up_restart != nullptr) {
        pop_up_restart->set_active(false);
    }
    session().restart_locations.end_loc = false;
    loc_num = 1;
    for (int loc = 1; loc <= locations::count; ++loc) {
        if (!store().has(keys::agane(loc))) {
            store().set_int(keys::agane(loc), 0);
        }
    }
    for (int loc = 1; loc <= locations::count; ++loc) {
        if (!store().has(keys::complited(loc))) {
            store().set_int(keys::complited(loc), 0);
        }
    }
}

void RestartLocations::update() {
    if (!session().restart_locations.end_loc) {
        return;
    }
    // Asked again on every frame until the first clearing routine ends, 0.2 s after the first
    // frame that saw the signal; every request runs its own transition to the same list.
    if (GamePath != nullptr) {
        GamePath->go_location_screen();
    }
    start_routine(clear_end_loc());
}

tt::Routine RestartLocations::clear_end_loc() {
    co_await tt::wait(end_signal_seconds);
    session().restart_locations.end_loc = false;
}

void RestartLocations::open_popup(int loc) {
    if (store().get_int(keys::complited(loc)) != 1) {
        return;
    }
    loc_num = loc;
    show_popup();
}

void RestartLocations::show_popup() {
    if (pop_up_restart != nullptr) {
        pop_up_restart->set_active(true);
    }
    set_start(pop_up_restart, true);
    if (pop_up_t != nullptr && locations::valid(loc_num)) {
        pop_up_t->text = text(location_passed_message(loc_num));
    }
}

void RestartLocations::RestartLoc() {
    const int loc = loc_num;
    if (locations::valid(loc) && store().get_int(keys::complited(loc)) == 1) {
        store().set_int(keys::complited(loc), 0);
        store().set_int(keys::agane(loc), 1);
        store().set_int(keys::quest(loc), 0);
        store().set_int(keys::stars_loc(loc), 0);
        session().global_script.stars_loc(loc) = 0;
    }
    Close();
}

void RestartLocations::Close() {
    set_start(pop_up_restart, false);
    start_routine(hide_popup_later());
}

tt::Routine RestartLocations::hide_popup_later() {
    co_await tt::wait(popup_close_seconds);
    // A popup opened again while it was closing stays open.
    const auto* animator =
        pop_up_restart != nullptr ? pop_up_restart->get<tt::Animator>() : nullptr;
    if (pop_up_restart != nullptr && (animator == nullptr || !animator->get_bool("start"))) {
        pop_up_restart->set_active(false);
    }
}

}  // namespace game
