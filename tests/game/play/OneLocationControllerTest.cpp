/*
 * Runs the controller in an engine with one scene and checks what it puts into the screen's list:
 * the whole table in some order each round, an entry whose picture cannot be found, and nothing
 * when there is no table. Each test calls start() first, because it builds the engine and sets the
 * two raw pointers. After that All_cartoons is read as the loaded table and currCartoons as the
 * round waiting to be played.
 */
#include "game/play/OneLocationController.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/play/GameScreen.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

std::vector<std::string> names(const std::vector<game::Cartoon1>& cartoons) {
    std::vector<std::string> result;
    for (const game::Cartoon1& cartoon : cartoons) {
        result.push_back(cartoon.Name);
    }
    return result;
}

class OneLocationControllerTest : public testing::Test {
protected:
    void start(std::filesystem::path content) {
        engine = std::make_unique<tt::Engine>(
            tt::EngineConfig{.content_dir = std::move(content), .seed = 3, .quiet_log = true});
        engine->register_scene("Single", [this](tt::Scene& scene) {
            screen = &scene.root().add_child("GameScreen").add<game::GameScreen>();
            controller = &scene.root().add_child("OneLocation").add<game::OneLocationController>();
            controller->gs = screen;
        });
        engine->load_scene("Single");
        // The scene is built during this frame, so the pointers set in the lambda are still null
        // before it. The first round is queued by the time start() returns, without a call to
        // StartGame.
        engine->frame(1.0 / 60.0);
    }

    std::unique_ptr<tt::Engine> engine;
    game::OneLocationController* controller = nullptr;
    game::GameScreen* screen = nullptr;  // without a board: only its pending list is looked at
};

// In the order of the table: All_cartoons has to match it exactly, a queue only as a permutation.
const std::vector<std::string> kTable{"БАРАШЕК ШОН", "ГУБКА БОБ", "СВИНКА ПЕППА", "СМЕШАРИКИ",
                                      "ФИКСИКИ"};

TEST_F(OneLocationControllerTest, HandsTheScreenEveryCartoonOnceInANewOrderEachRound) {
    start(TT_TEST_CONTENT_DIR);
    EXPECT_EQ(names(controller->All_cartoons), kTable);
    for (const game::Cartoon1& cartoon : controller->All_cartoons) {
        EXPECT_NE(cartoon.Photo, nullptr) << cartoon.Name;
    }
    std::set<std::vector<std::string>> orders;
    // The queue is read before StartGame, so the first pass checks the round made at the start.
    // Passing both end iterators makes the lengths count too: a StartGame that added to the old
    // queue would give ten names instead of five and fail.
    for (int round = 0; round < 6; ++round) {
        std::vector<std::string> queued = names(screen->currCartoons);
        EXPECT_TRUE(
            std::is_permutation(queued.begin(), queued.end(), kTable.begin(), kTable.end()));
        orders.insert(queued);
        controller->StartGame();
    }
    EXPECT_GT(orders.size(), 1u) << "every round drew the same order";
    // Drawing six orders must leave the table itself unshuffled.
    EXPECT_EQ(names(controller->All_cartoons), kTable);
}

TEST_F(OneLocationControllerTest, CartoonWithoutPictureIsStillQueued) {
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir.path() / "catalogue");
    std::ofstream(dir.path() / "catalogue" / "single.tsv") << "ГУБКА БОБ\tPhoto/Нет такой\n";
    start(dir.path());
    // Has to be an ASSERT, since the lines after it index the first element.
    ASSERT_EQ(screen->currCartoons.size(), 1u);
    EXPECT_EQ(screen->currCartoons[0].Name, "ГУБКА БОБ");
    EXPECT_EQ(screen->currCartoons[0].Photo, nullptr);
}

TEST_F(OneLocationControllerTest, MissingTableGivesAnEmptyQueue) {
    testing_support::TempDir dir;
    start(dir.path());
    EXPECT_TRUE(controller->All_cartoons.empty());
    EXPECT_TRUE(screen->currCartoons.empty());
}

}  // namespace
