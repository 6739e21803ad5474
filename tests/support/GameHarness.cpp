/*
 * Drives the whole game from a test by building an engine on a data folder, loading a scene and
 * advancing it in steps of 1/60 s. Each start replaces the engine but keeps the folder, so
 * progress written by one run is there for the next. Calls that name an object look it up in the
 * current engine, act on it and then run a frame so the game can react. One of the starts has to
 * come first, because nothing else creates the engine.
 */
#include "tests/support/GameHarness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/ui/Text.hpp"
#include "game/scene/GameScenes.hpp"
#include "game/state/GameSession.hpp"

namespace testing_support {

GameHarness::GameHarness(HarnessOptions options)
    : options_(options), data_dir_(options_.data_dir.value_or(dir_.path())) {}

GameHarness::~GameHarness() = default;

void GameHarness::create_engine() {
    // Destroys the old engine first; assigning the new one directly would construct it while the
    // old one still lived on the same store file and lock file.
    engine_.reset();
    tt::EngineConfig config;
    config.content_dir = TT_TEST_CONTENT_DIR;
    config.store_file = data_dir_ / "progress.db";
    config.store_lock_file = testing_support::test_lock_file;
    config.seed = options_.seed;
    config.fake_start = options_.start;
    config.quiet_log = options_.quiet;
    config.safe_area = options_.safe_area;
    config.ads = options_.ads;
    engine_ = std::make_unique<tt::Engine>(config);
    if (options_.before_start) {
        options_.before_start(*engine_);
    }
    game::register_game_scenes(*engine_, options_.run);
}

void GameHarness::start(std::string_view scene) {
    create_engine();
    engine_->load_scene(scene);
    frames(1);
}

void GameHarness::restart(std::string_view scene) {
    start(scene);
}

void GameHarness::restart_after(double hours, std::string_view scene) {
    create_engine();
    // The clock moves before the scene loads, so its first code already sees the later time. A new
    // engine begins at options_.start again, so the hours don't add up over several calls.
    engine_->clock().advance_local(hours * 3600.0);
    engine_->load_scene(scene);
    frames(1);
}

void GameHarness::frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_->frame(1.0 / 60.0);
    }
}

void GameHarness::wait(double seconds) {
    // The small subtraction keeps rounding noise in the product from adding a frame: 0.75 s gives
    // 45 frames, while 0.76 s (45.6) rounds up to 46.
    frames(static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
}

tt::Object& GameHarness::object(std::string_view name) {
    tt::Object* found = engine_->find(name);
    if (found == nullptr) {
        // The failure is recorded before the throw, so the test fails even if something catches
        // the exception.
        ADD_FAILURE() << "no object named " << name;
        throw std::runtime_error("no object named " + std::string(name));
    }
    return *found;
}

bool GameHarness::exists(std::string_view name) {
    return engine_->find(name) != nullptr;
}

bool GameHarness::visible(std::string_view name) {
    tt::Object* found = engine_->find(name);
    return found != nullptr && found->active_in_hierarchy();
}

std::string GameHarness::text(std::string_view name) {
    auto* label = object(name).get_in_children<tt::Text>();
    return label != nullptr ? label->text : std::string{};
}

void GameHarness::tap(std::string_view name) {
    tt::Object& target = object(name);
    if (!target.active_in_hierarchy()) {
        // A failed tap records the failure and returns without running a frame, and the test
        // carries on from there.
        ADD_FAILURE() << "tap on hidden object " << name;
        return;
    }
    std::string why;
    if (!engine_->tap(target, &why)) {
        ADD_FAILURE() << "tap " << name << ": " << why;
        return;
    }
    frames(1);
}

void GameHarness::tap_where(std::string_view name) {
    const tt::Vec2 point = tt::Engine::tap_point(object(name));
    engine_->pointer_down(point);
    engine_->pointer_up(point);
    frames(1);
}

void GameHarness::press_directly(std::string_view name) {
    engine_->press_directly(object(name));
    frames(1);
}

void GameHarness::enter_location(int location) {
    tap("go_location_screen");
    wait_for_screen();
    tap("Button_Loc" + std::to_string(location));
    wait_for_screen();
}

game::GameSession& session() {
    game::GameSession* session = game::GameSession::of_current_scene();
    if (session == nullptr) {
        throw std::runtime_error("the test asks for the run's session outside the main scene");
    }
    return *session;
}

}  // namespace testing_support
