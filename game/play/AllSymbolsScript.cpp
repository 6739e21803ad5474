#include "game/play/AllSymbolsScript.hpp"

#include <string>
#include <vector>

#include "engine/audio/Audio.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tweens.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GridAnim.hpp"
#include "game/play/HintLists.hpp"
#include "game/state/CrossScreenFlags.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Sounds.hpp"

namespace game {

namespace {
tt::Tweens& tweens_of(const tt::Component& tile) {
    return tile.object().scene()->tweens();
}
}  // namespace

tt::Text* AllSymbolsScript::label() const {
    return object().get_in_children<tt::Text>();
}

void AllSymbolsScript::awake() {
    gs = session().board.get();
    startPos = object().world_position();
}

void AllSymbolsScript::start() {
    if (gs == nullptr) {
        gs = session().board.get();
    }
    podskazki = object().scene()->root().find("UI Questions");
    startPos = object().world_position();
    delete_podskazka = false;
}

void AllSymbolsScript::on_enable() {
    // A move cut short while the screen was hidden (its routine dropped with it) would leave
    // the tile faded out half way; put it where it belongs instead.
    rest_in_place();
}

void AllSymbolsScript::rest_in_place() {
    CurrCells* cell = selfCell.get();
    if (state != 0 && cell != nullptr) {
        object().set_world_position(cell->object().world_position());
        object().transform.scale = cell_scale;
    } else {
        object().transform.position = startPos;
        object().transform.scale = pool_scale;
    }
    if (tt::Text* text = label()) {
        tweens_of(*this).kill(text->object());
        text->color = state != 0 ? cell_color : pool_color;
    }
}

void AllSymbolsScript::on_pointer_down() {
    if (gs == nullptr || !gs->CanPress || session().grid_anim.active) {
        return;
    }
    if (state != 0) {
        session().audio().play(sounds::tile_home);
        ReturnToHome();
        return;
    }
    for (const tt::Ref<CurrCells>& ref : gs->CurrSymbols) {
        CurrCells* cell = ref.get();
        if (cell != nullptr && gs->tile_in(*cell) == nullptr) {
            session().audio().play(sounds::tile_tap);
            place_in(*cell);
            return;
        }
    }
}

void AllSymbolsScript::place_in(CurrCells& target) {
    // The cell counts as filled at once; the tile itself arrives a moment later.
    tmpCell = &target;
    fade_out();
    start_routine(move_to_cell());
    gs->seat(*this, target);
    state = 1;
    selfCell = &target;
    placed_turn = ++session().all_symbols_script.placements_;
    check_answer();
}

void AllSymbolsScript::ReturnToHome() {
    if (!object().active_in_hierarchy()) {
        // A hidden screen runs no routines: the tile goes home at once.
        leave_cell();
        state = 0;
        rest_in_place();
        return;
    }
    fade_out();
    start_routine(move_home());
    // Only this tile's own claim on the cell is dropped: another tile may sit there by now.
    leave_cell();
    state = 0;
}

void AllSymbolsScript::leave_cell() {
    // Only this tile's own claim on its cell is dropped: another tile may sit there by now.
    if (gs != nullptr) {
        gs->unseat(*this);
    }
}

void AllSymbolsScript::fade_out() {
    if (tt::Text* text = label()) {
        tweens_of(*this).color(*text, pool_color.with_alpha(0), move_time);
    }
}

// Both moves wait the same time, and routines that wake together resume in start order, so a
// tile sent home while its move to a cell is pending always ends in the pool.
tt::Routine AllSymbolsScript::move_to_cell() {
    co_await tt::wait(move_time);
    if (CurrCells* cell = tmpCell.get()) {
        object().set_world_position(cell->object().world_position());
    }
    object().transform.scale = cell_scale;
    if (tt::Text* text = label()) {
        tweens_of(*this).color(*text, cell_color, move_time);
    }
}

tt::Routine AllSymbolsScript::move_home() {
    co_await tt::wait(move_time);
    // The home is a world position used as a local one: the pool's container sits at the
    // world origin, unscaled and unrotated, so the two agree.
    object().transform.position = startPos;
    object().transform.scale = pool_scale;
    if (tt::Text* text = label()) {
        tweens_of(*this).color(*text, pool_color, move_time);
    }
}

void AllSymbolsScript::update() {
    if (delete_podskazka) {
        leave_cell();
        object().set_world_position(startPos);
        state = 0;
        delete_podskazka = false;
        object().set_active(false);
    }
    if (use_one_podscazka) {
        // A request made while the board is being replaced is dropped.
        if (gs != nullptr && gs->CanPress) {
            if (state != 0) {
                ReturnToHome();
            } else if (cell_num >= 0 && cell_num < static_cast<int>(gs->CurrSymbols.size())) {
                if (CurrCells* target = gs->CurrSymbols[static_cast<std::size_t>(cell_num)].get()) {
                    place_in(*target);
                }
            }
        }
        use_one_podscazka = false;
    }
}

void AllSymbolsScript::check_answer() {
    std::vector<AllSymbolsScript*> placed;
    std::vector<std::string> letters;
    for (std::size_t k = 0; k < gs->CurrSymbols.size(); ++k) {
        AllSymbolsScript* tile = gs->in_cell(k);
        if (tile == nullptr) {
            return;
        }
        placed.push_back(tile);
        letters.push_back(gs->letter_of(*tile));
    }
    if (gs->spaces().answer_text(letters) == gs->currCartoonsName) {
        session().audio().play(sounds::row_right);
        gs->question_solved(SolvedBy::spelled);
        return;
    }
    // A wrong row: every placed tile goes home, the last one too, and the decoys that the
    // weed-out hint hid come back.
    HintLists* panel = podskazki != nullptr ? podskazki->get<HintLists>() : nullptr;
    if (const tt::Object* hints = session().hints_panel.get(); panel == nullptr && hints) {
        panel = hints->get<HintLists>();
    }
    if (panel != nullptr) {
        for (AllSymbolsScript* decoy : panel->wrong_letters) {
            decoy->object().set_active(true);
        }
    }
    for (AllSymbolsScript* tile : placed) {
        tile->ReturnToHome();
    }
    session().audio().play(sounds::row_wrong);
    session().grid_anim.start_anim = true;
}

}  // namespace game
