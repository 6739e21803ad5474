#include "game/scene/ScriptCommands.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/Utf8.hpp"
#include "game/ads/admanager.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GameScreen.hpp"
#include "game/play/GameScreenTile.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/state/GameSession.hpp"

namespace game {

namespace {

std::string in_quotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// The single-list variant's board when its screen is open, or none: it lies over the menu and
// then is the board a script plays.
GameScreen* single_list_on_show(tt::Engine& engine) {
    tt::Scene* scene = engine.scene();
    GameScreen* board = scene != nullptr ? scene->root().get_in_children<GameScreen>() : nullptr;
    return board != nullptr && board->object().active_in_hierarchy() ? board : nullptr;
}

// The question screen of the scene on show, none in the splash scene.
FirstGameScreen* question_board() {
    GameSession* session = GameSession::of_current_scene();
    return session != nullptr ? session->board.get() : nullptr;
}

// The pool tile that shows the letter on the board on show, or none. The variant's pool has a
// tile for a space, shown as "_"; the main screen's rows skip spaces.
tt::Object* pool_tile_for(tt::Engine& engine, const std::string& letter) {
    if (GameScreen* variant = single_list_on_show(engine)) {
        GameScreenTile* tile =
            variant->pool_tile_showing(letter == " " ? GameScreen::space_letter : letter);
        return tile != nullptr ? &tile->object() : nullptr;
    }
    FirstGameScreen* board = question_board();
    if (letter == " " || board == nullptr) {
        return nullptr;
    }
    AllSymbolsScript* tile = board->pool_tile_showing(letter);
    return tile != nullptr ? &tile->object() : nullptr;
}

// spell TEXT: taps, for each letter of TEXT, a shown pool tile with that letter, as a player
// reading the pool would, and lets one frame pass after each tap. Spaces are skipped, except on
// the single-list board, where a space has its tile.
void add_spell(tt::ScriptRunner& runner, tt::Engine& engine) {
    runner.add_command("spell",
                       [&runner, &engine](std::string_view text) -> std::optional<std::string> {
                           const bool variant = single_list_on_show(engine) != nullptr;
                           if (!variant && question_board() == nullptr) {
                               return "expected the question screen, found none";
                           }
                           for (const std::string& letter : tt::utf8_characters(text)) {
                               if (letter == " " && !variant) {
                                   continue;
                               }
                               tt::Object* tile = pool_tile_for(engine, letter);
                               if (tile == nullptr) {
                                   return "expected a shown pool tile with the letter " +
                                          in_quotes(letter) + ", found none";
                               }
                               // A neighbour flying to its cell over the tile does not hide it.
                               if (!engine.tap_within(*tile, *tile->parent())) {
                                   std::string why;
                                   engine.tap(*tile, &why);
                                   return "the pool tile " + in_quotes(letter) + ": " + why;
                               }
                               if (!runner.frames(1)) {
                                   return "expected the game running, found it closed";
                               }
                           }
                           return std::nullopt;
                       });
}

// expect-title TEXT: the title that the question on show asks for.
void add_expect_title(tt::ScriptRunner& runner, tt::Engine& engine) {
    runner.add_command(
        "expect-title", [&engine](std::string_view title) -> std::optional<std::string> {
            std::string asked;
            if (const GameScreen* variant = single_list_on_show(engine)) {
                asked = variant->currCartoon.Name;
            } else if (const FirstGameScreen* board = question_board()) {
                asked = board->currCartoonsName;
            } else {
                return "expected the question screen, found none";
            }
            if (asked != title) {
                return "expected the title " + in_quotes(title) + ", found " + in_quotes(asked);
            }
            return std::nullopt;
        });
}

constexpr const char* single_list_screen = "GameScreenUI";

// Longer than any chain of transitions a single tap can start.
constexpr int longest_transition_frames = 120;

// expect-screen NAME: NAME is the one screen panel in view once every transition has ended and
// the clapperboard has opened again.
void add_expect_screen(tt::ScriptRunner& runner, tt::Engine& engine) {
    runner.add_command(
        "expect-screen", [&runner, &engine](std::string_view name) -> std::optional<std::string> {
            tt::Scene* scene = engine.scene();
            GamePathfinder* pathfinder =
                scene != nullptr ? scene->root().get_in_children<GamePathfinder>() : nullptr;
            if (pathfinder == nullptr) {
                return "expected the screen " + in_quotes(name) +
                       ", found no screens in this scene";
            }
            for (int i = 0; !pathfinder->curtain_clear() && i < longest_transition_frames; ++i) {
                if (!runner.frames(1)) {
                    return "expected the game running, found it closed";
                }
            }
            std::string in_view;
            for (const tt::Object* panel :
                 std::array{pathfinder->MenuUI, pathfinder->LocationUI, pathfinder->QuestionsUI}) {
                if (panel != nullptr && panel->active_in_hierarchy()) {
                    in_view += (in_view.empty() ? "" : " and ") + panel->name;
                }
            }
            // The single-list variant covers the menu while it is open.
            if (const GameScreen* variant = single_list_on_show(engine);
                variant != nullptr && in_view == pathfinder->MenuUI->name) {
                in_view = single_list_screen;
            }
            if (pathfinder->pending_transitions() > 0) {
                in_view += " (still switching)";
            }
            if (in_view != name) {
                return "expected the screen " + in_quotes(name) + ", found " +
                       (in_view.empty() ? std::string("no screen") : in_view) + " in view";
            }
            return std::nullopt;
        });
}

// ad-request: asks the ad service for a rewarded video whose reward is a line in the log, to
// try the networks without a feature that pays.
void add_ad_request(tt::ScriptRunner& runner, tt::Engine& engine) {
    runner.add_command("ad-request",
                       [&runner, &engine](std::string_view) -> std::optional<std::string> {
                           if (admanager::instance == nullptr) {
                               return "expected the ad service, found none";
                           }
                           admanager::instance->ShowRewardedVideAdGeneric(
                               [&engine] { engine.log().info("reward earned"); });
                           if (!runner.frames(1)) {
                               return "expected the game running, found it closed";
                           }
                           return std::nullopt;
                       });
}

}  // namespace

void register_game_script_commands(tt::ScriptRunner& runner, tt::Engine& engine) {
    add_spell(runner, engine);
    add_expect_title(runner, engine);
    add_expect_screen(runner, engine);
    add_ad_request(runner, engine);
}

}  // namespace game
