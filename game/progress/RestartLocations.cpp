#include "game/progress/RestartLocations.hpp"

#include <array>
#include <string_view>

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
struct PopupTexts {
    std::string_view title;
    std::string_view button;
    std::array<std::string_view, locations::count> messages;
};

constexpr PopupTexts russian{
    "Локация пройдена",
    "заново",
    {"Вы прошли локацию 'Мультсериалы'!", "Вы прошли локацию 'Мультфильмы 2016-19'!",
     "Вы прошли локацию 'Мультфильмы 90ых'!", "Вы прошли локацию 'Полнометражные'!",
     "Вы прошли локацию 'Дисней'!", "Вы прошли локацию 'Adult Swim'!",
     "Вы прошли локацию 'Русские'!", "Вы прошли локацию 'Советские'!", "Вы прошли локацию 'Аниме'!",
     "Вы прошли локацию 'Разные'!", "Вы прошли локацию 'Все смешано'!"}};

constexpr PopupTexts english{
    "Location passed",
    "restart",
    {"You passed the location 'Cartoons'!", "You passed the location 'Cartoons 2016-19'!",
     "You passed the location '90S Cartoons'!", "You passed the location 'Full-Length'!",
     "You passed the location 'Disney'!", "You passed the location 'Adult Swim'!",
     "You passed the location 'Russian'!", "You passed the location 'Soviet'!",
     "You passed the location 'Anime'!", "You passed the location 'Different'!",
     "You passed the location 'All-In-One'!"}};

tt::Store& store() {
    return tt::Engine::current().store();
}

void set_label(tt::Text* label, std::string_view text) {
    if (label != nullptr) {
        label->text = text;
    }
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
    end_loc = false;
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
    if (!end_loc) {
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
    end_loc = false;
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
    const std::string lang = store().get_string(keys::lang);
    const PopupTexts* texts = lang == "rus" ? &russian : lang == "eng" ? &english : nullptr;
    if (texts == nullptr || !locations::valid(loc_num)) {
        return;  // the popup keeps the texts it last had
    }
    set_label(but_t, texts->button);
    set_label(name_pop_up_t, texts->title);
    set_label(pop_up_t, texts->messages[static_cast<std::size_t>(loc_num - 1)]);
}

void RestartLocations::RestartLoc() {
    const int loc = loc_num;
    if (locations::valid(loc) && store().get_int(keys::complited(loc)) == 1) {
        store().set_int(keys::complited(loc), 0);
        store().set_int(keys::agane(loc), 1);
        store().set_int(keys::quest(loc), 0);
        store().set_int(keys::stars_loc(loc), 0);
        GlobalScript::stars_loc(loc) = 0;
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
