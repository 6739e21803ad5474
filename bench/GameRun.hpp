#pragma once

// The whole game for a benchmark, headless on a throwaway store, driven by taps that stop the run
// when a control is missing.

#include <memory>
#include <string>

#include "BenchSupport.hpp"
#include "game/scene/GameScenes.hpp"
#include "game/state/GameSession.hpp"

namespace bench {

// The whole game on a throwaway store, with English chosen at the first start.
class GameRun {
public:
    explicit GameRun(const char* first_scene = "Game", game::RunConfig run = {}) {
        engine_ = std::make_unique<tt::Engine>(
            tt::EngineConfig{.content_dir = bench::content_dir,
                             .store_file = folder_.path() / "progress.db",
                             .store_lock_file = std::string(bench::lock_file_name),
                             .seed = 7,
                             .fake_start = tt::DateTime{2026, 12, 22, 10, 0, 0},
                             .quiet_log = true});
        game::register_game_scenes(*engine_, std::move(run));
        engine_->load_scene(first_scene);
        frames(2);
    }

    tt::Engine& engine() { return *engine_; }
    // The run's session of the main scene on show.
    game::GameSession& session() {
        game::GameSession* session = engine_->scene()->root().get<game::GameSession>();
        if (session == nullptr) {
            bench::fail("no main scene on show");
        }
        return *session;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->frame(1.0 / 60.0);
        }
    }
    // Presses a shown control by name, as a player would; the run stops if there is none.
    void tap(const char* name) {
        tt::Object* target = engine_->find(name);
        if (target == nullptr || !target->active_in_hierarchy()) {
            bench::fail(std::string("no shown control named ") + name + " to tap");
        }
        engine_->tap(*target);
        frames(1);
    }
    void expect_shown(const char* name) {
        tt::Object* object = engine_->find(name);
        if (object == nullptr || !object->active_in_hierarchy()) {
            bench::fail(std::string(name) + " is not on screen");
        }
    }
    void open_menu() {
        tap("StartChangeLang_eng");
        frames(40);
        expect_shown("MenuUI");
    }
    void open_location_list() {
        open_menu();
        tap("go_location_screen");
        frames(40);
        expect_shown("LocationUI");
    }
    void open_question_screen() {
        open_location_list();
        tap("Button_Loc1");
        frames(40);
        expect_shown("QuestionsUI");
    }
    // Location 8's download popup over the location list, before its download starts.
    void open_download_popup() {
        open_location_list();
        tap("Button_Loc8");
        frames(40);
        expect_shown("download_popup");
    }
    void open_payout_screen() {
        open_menu();
        tap("OpenPayout");
        expect_shown("mainpayoutscreen");
    }
    void open_withdrawal_screen() {
        open_payout_screen();
        tap("OpenWithdraw");
        expect_shown("SelectMethod");
    }

private:
    bench::TempFolder folder_;
    std::unique_ptr<tt::Engine> engine_;
};

}  // namespace bench
