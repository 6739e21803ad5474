#include "game/progress/LocationScript.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
tt::Store& store() {
    return tt::Engine::current().store();
}

bool completed(int loc) {
    return store().get_int(keys::complited(loc)) != 0;
}
}  // namespace

void LocationScript::awake() {
    if (download_popup != nullptr) {
        download_popup->set_active(false);
    }
}

void LocationScript::on_enable() {
    refresh_labels();
}

void LocationScript::update() {
    refresh_labels();
}

std::string LocationScript::stars_text(int stars) {
    return std::to_string(stars) + "/" + std::to_string(stars_shown_out_of);
}

void LocationScript::refresh_labels() {
    for (std::size_t i = 1; i < locations::count; ++i) {
        if (t_stars[i] != nullptr) {
            t_stars[i]->object().set_active(true);
        }
        if (obj_stars[i] != nullptr) {
            obj_stars[i]->set_active(true);
        }
    }
    for (int loc = 1; loc <= locations::count; ++loc) {
        if (tt::Text* label = t_stars[static_cast<std::size_t>(loc - 1)]) {
            label->text = stars_text(GameSession::of(object()).global_script.stars_loc(loc));
        }
    }
}

void LocationScript::enter(int location) {
    if (locations::has_built_in_pictures(location)) {
        enter_built_in(location);
    } else {
        enter_downloadable(location);
    }
}

void LocationScript::enter_built_in(int loc) {
    if (!completed(loc)) {
        play_or_end(loc);
    }
}

// Playing and downloading are two separate checks: a finished location whose pack is missing
// still offers its download.
void LocationScript::enter_downloadable(int loc) {
    const std::string download = store().get_string(keys::download(loc));
    if (!completed(loc) && download == "yes") {
        play_or_end(loc);
    }
    if (download == "not") {
        open_download(loc);
    }
}

// The question index moves on when a question is solved, its star only once the pay has been
// booked after OK. A player who quit in between can come back to a location 1 to 10 that
// stands on its end board short of its stars, which no play could finish. Such a location ends
// here, as its last star would have ended it; the restart popup, run by the same entry, then
// offers it again. Location 11 plays on past its thirtieth question and ends by playing.
void LocationScript::play_or_end(int loc) {
    const bool past_last_question = locations::asked(loc) == locations::size(loc) &&
                                    store().get_int(keys::quest(loc)) >= locations::size(loc);
    if (!past_last_question) {
        play(loc);
        return;
    }
    tt::Engine::current().log().info("location " + std::to_string(loc) +
                                     " stands past its last question; it ends now");
    store().set_int(keys::complited(loc), 1);
}

void LocationScript::play(int loc) {
    GameSession::of(object()).global_script.curr_loc = loc;
    if (gs != nullptr) {
        gs->RefreshCartoons();
    }
    if (pathfinders != nullptr) {
        pathfinders->go_question_screen();
    }
}

void LocationScript::open_download(int loc) {
    GameSession::of(object()).assets_download.curr_loc_num = loc;
    if (download_popup == nullptr) {
        return;
    }
    download_popup->set_active(true);
    if (auto* animator = download_popup->get<tt::Animator>()) {
        animator->set_bool("start", true);
    }
    GameSession::of(object()).assets_download.restart_popUp = true;
}

void LocationScript::BackQuestButton() {
    if (!GameSession::of(object()).win_popup.win_popap_active && gs != nullptr) {
        gs->RefreshCartoons();
    }
}

}  // namespace game
