#include "game/screens/GamePathfinder.hpp"

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "game/state/CrossScreenFlags.hpp"
#include "game/state/GameSession.hpp"

namespace game {

namespace {
void set_shown(tt::Object* panel, bool shown) {
    if (panel != nullptr) {
        panel->set_active(shown);
    }
}
}  // namespace

void GamePathfinder::awake() {
    set_shown(QuestionsUI, false);
    set_shown(MenuUI, true);
    set_shown(LocationUI, false);
}

void GamePathfinder::go_main_menu() {
    begin(go_main_menu_enum());
}

void GamePathfinder::go_location_screen() {
    // A solved question waiting for its popup keeps the player on the question screen; the end
    // of a location is the one reason to leave it anyway.
    if (const GameSession& session = GameSession::of(object());
        session.button_block.block && !session.restart_locations.end_loc) {
        return;
    }
    begin(go_location_screen_enum());
}

void GamePathfinder::go_question_screen() {
    begin(go_question_screen_enum());
}

tt::Routine GamePathfinder::go_main_menu_enum() {
    return switch_panels(QuestionsUI, LocationUI, MenuUI, pending_);
}

tt::Routine GamePathfinder::go_location_screen_enum() {
    return switch_panels(QuestionsUI, MenuUI, LocationUI, pending_);
}

tt::Routine GamePathfinder::go_question_screen_enum() {
    return switch_panels(MenuUI, LocationUI, QuestionsUI, pending_);
}

void GamePathfinder::begin(tt::Routine routine) {
    // The routine's first step only begins its wait, so the curtain starts in this same frame.
    start_routine(std::move(routine));
    set_curtain(true);
}

tt::Routine GamePathfinder::switch_panels(tt::Object* hide_first, tt::Object* hide_second,
                                          tt::Object* show, std::shared_ptr<const int>) {
    co_await tt::wait(transition_seconds);
    set_curtain(false);
    set_shown(hide_first, false);
    set_shown(hide_second, false);
    set_shown(show, true);
}

bool GamePathfinder::curtain_clear() const {
    return pending_transitions() == 0 && object().scene()->clock().time() >= curtain_open_at_;
}

void GamePathfinder::set_curtain(bool playing) {
    if (!playing) {
        curtain_open_at_ = object().scene()->clock().time() + curtain_seconds;
    }
    if (hlopushka == nullptr) {
        return;
    }
    if (auto* animator = hlopushka->get<tt::Animator>()) {
        animator->set_bool("start", playing);
    }
}

}  // namespace game
