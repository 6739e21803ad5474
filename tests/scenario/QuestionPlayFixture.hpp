#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Utf8.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GridAnim.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/state/Language.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/scenario/PoolTile.hpp"
#include "tests/support/GameHarness.hpp"

namespace question_play {

// The question screen of a whole headless game, opened on a chosen question.
class QuestionPlay : public testing::Test {
protected:
    using AllSymbolsScript = game::AllSymbolsScript;

    // A first start shows the language chooser over everything; the player picks English.
    void SetUp() override {
        game.start();
        game.tap("StartChangeLang_eng");
    }

    game::FirstGameScreen& board() {
        return testing_support::live(testing_support::session().board);
    }

    void open_question(int location, int index, const std::string& lang = "eng") {
        game::set_current_language(*game::language_from_code(lang));
        game.store().set_string("lang", lang);
        game.store().set_int(game::keys::quest(location), index);
        testing_support::session().global_script.curr_loc = location;
        board().RefreshCartoons();
        // The question screen is the panel on show, as after the location list opened it.
        game.object("MenuUI").set_active(false);
        game.object("LocationUI").set_active(false);
        game.object("QuestionsUI").set_active(true);
        game.frames(1);
    }

    AllSymbolsScript& pool_tile(const std::string& letter) {
        return pool_testing::tile_showing(board(), letter);
    }

    void tap(AllSymbolsScript& tile) { game.tap(tile.object().name); }

    // Taps, for each letter of the text, a pool tile that shows it, as a player would.
    void spell(const std::string& text) {
        for (const std::string& letter : tt::utf8_characters(text)) {
            if (letter != " ") {
                tap(pool_tile(letter));
            }
        }
    }

    // Taps pool tiles in the pool's order until the filled row has been checked; a tap that the
    // game ignores (the last shake still settling) is tried again a frame later.
    void fill_row_with_any_tiles() {
        for (int tries = 0; tries < 120 && !testing_support::session().grid_anim.start_anim &&
                            !testing_support::session().win_popup.start;
             ++tries) {
            for (AllSymbolsScript* tile : board().AllSymbols) {
                if (tile->state == 0 && tile->object().active_in_hierarchy()) {
                    tap(*tile);
                    break;
                }
            }
        }
    }

    game::CurrCells& cell(std::size_t k) {
        game::CurrCells* found = board().CurrSymbols.at(k).get();
        if (found == nullptr) {
            throw std::runtime_error("answer cell " + std::to_string(k) + " is gone");
        }
        return *found;
    }

    AllSymbolsScript* in_cell(std::size_t k) { return board().tile_in(cell(k)); }

    static bool at_home(const AllSymbolsScript& tile) {
        return tile.state == 0 && tile.object().transform.position == tile.startPos &&
               tile.object().transform.scale == AllSymbolsScript::pool_scale &&
               tile.label()->color == AllSymbolsScript::pool_color;
    }

    testing_support::GameHarness game;
};

}  // namespace question_play
