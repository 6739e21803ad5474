// A restless player: taps tiles, waits odd times, confirms, leaves and comes back, in a seeded
// random order. A tap lands on whatever a finger meets at the tile (the overlay or the popup
// when they are up). Whatever the order, every tile is either in the pool or in exactly one
// answer cell that knows it, and once the game is left alone every tile rests where its state
// says.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>

#include "engine/core/Utf8.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GridAnim.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using game::AllSymbolsScript;
using game::CurrCells;
using testing_support::GameHarness;

class RandomPlay : public testing::TestWithParam<unsigned> {
protected:
    game::FirstGameScreen& board() {
        return testing_support::live(testing_support::session().board);
    }

    // Each placed tile sits in one cell, and that cell holds it; pool tiles sit in none.
    // Returns how many tiles are placed.
    std::size_t expect_cells_and_tiles_agree(int step) {
        std::set<const AllSymbolsScript*> placed;
        for (const auto& ref : board().CurrSymbols) {
            const CurrCells* cell = ref.get();
            if (cell == nullptr) {
                ADD_FAILURE() << "step " << step << ": a live board lost an answer cell";
                return 0;
            }
            if (AllSymbolsScript* tile = board().tile_in(*cell)) {
                EXPECT_TRUE(placed.insert(tile).second)
                    << "step " << step << ": a tile in two cells";
                EXPECT_EQ(tile->state, 1) << "step " << step << ": a cell holds a pool tile";
                EXPECT_EQ(tile->selfCell.get(), cell) << "step " << step;
            }
        }
        for (const AllSymbolsScript* tile : board().AllSymbols) {
            EXPECT_EQ(tile->state == 1, placed.count(tile) == 1)
                << "step " << step << ": " << tile->object().name << " has state " << tile->state;
        }
        return placed.size();
    }

    // With every move over, pool tiles are home and placed tiles stand on their cells.
    void expect_tiles_at_rest() {
        for (const AllSymbolsScript* tile : board().AllSymbols) {
            const CurrCells* cell = tile->selfCell.get();
            if (tile->state == 1 && cell == nullptr) {
                ADD_FAILURE() << tile->object().name << " is placed in no cell";
                continue;
            }
            const tt::Vec3 at = tile->object().world_position();
            const tt::Vec3 want =
                tile->state == 0 ? tile->startPos : cell->object().world_position();
            EXPECT_NEAR(at.x, want.x, 0.5f) << tile->object().name;
            EXPECT_NEAR(at.y, want.y, 0.5f) << tile->object().name;
        }
    }

    // Takes back what is placed and spells the title, as a player who knows it would.
    void solve() {
        for (AllSymbolsScript* tile : board().AllSymbols) {
            if (tile->state == 1) {
                game.tap_where(tile->object().name);
            }
        }
        for (const std::string& letter : tt::utf8_characters(board().currCartoonsName)) {
            if (AllSymbolsScript* tile = board().pool_tile_showing(letter); tile != nullptr) {
                game.tap_where(tile->object().name);
            }
        }
        ++solves;
    }

    GameHarness game;
    int solves = 0;
};

TEST_P(RandomPlay, TilesAndCellsNeverDisagree) {
    std::mt19937 player(GetParam());
    auto chance = [&player](int percent) { return static_cast<int>(player() % 100) < percent; };
    game.start();
    game.tap("StartChangeLang_eng");
    game.enter_location(1);

    std::size_t most_placed = 0;
    int wrong_rows = 0;
    for (int step = 0; step < 300; ++step) {
        if (game.visible("OK_Button") && chance(60)) {
            game.tap_where("OK_Button");
        } else if (game.visible("BackQuestButton") && chance(4)) {
            solve();
        } else if (game.visible("BackQuestButton") && chance(3)) {
            game.tap_where("BackQuestButton");
            game.wait_for_screen();
            if (game.visible("Button_Loc1")) {
                game.tap("Button_Loc1");
                game.wait_for_screen();
            }
        } else {
            auto& tiles = board().AllSymbols;
            tt::Object& tile = tiles[player() % tiles.size()]->object();
            if (tile.active_in_hierarchy()) {
                game.tap_where(tile.name);
            }
        }
        wrong_rows += testing_support::session().grid_anim.start_anim ||
                              testing_support::session().grid_anim.active
                          ? 1
                          : 0;
        game.frames(static_cast<int>(player() % 12));
        most_placed = std::max(most_placed, expect_cells_and_tiles_agree(step));
        if (HasFailure()) {
            return;
        }
    }
    EXPECT_GE(most_placed, 8u) << "the player should have come close to a full row";
    EXPECT_GT(wrong_rows, 0) << "the player should have filled a wrong row at least once";
    EXPECT_GT(solves, 0) << "the player should have solved a question at least once";
    EXPECT_GT(game.store().get_int("1Loc_quest"), 0) << "and moved on";
    game.wait(1.0);
    expect_cells_and_tiles_agree(300);
    expect_tiles_at_rest();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u));

}  // namespace
