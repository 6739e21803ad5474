/*
 * Runs the spelling questions of the current location. The question index comes from the store;
 * its title is scattered over a fixed pool of tiles, the tiles left over become decoys, and answer
 * cells are cloned into the rows. The board model knows each tile's letter and cell, and the
 * labels are written from it. Solving a question moves the stored index on and opens the popup; OK
 * then leads through NextCartoon to a rebuild one frame later.
 */
#include "game/play/FirstGameScreen.hpp"

#include <algorithm>
#include <optional>

#include "engine/core/PlatformLog.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/pictures/Resources.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/HintLists.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Language.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

void FirstGameScreen::awake() {
    if (!session().board) {
        session().board = this;
    }
}

void FirstGameScreen::start() {
    cartoon_count = 0;
}

// The session's panel is a fallback, asked when podskazki is unset or carries no HintLists. The
// result can still be null, so callers have to check it.
HintLists* FirstGameScreen::hints() const {
    HintLists* lists = podskazki != nullptr ? podskazki->get<HintLists>() : nullptr;
    if (const tt::Object* panel = session().hints_panel.get(); lists == nullptr && panel) {
        lists = panel->get<HintLists>();
    }
    return lists;
}

// Locations count from 1 and the array from 0, so location 11 is slot 10. An invalid location, an
// unset holder and a holder without a catalogue all give null.
LocationCatalogue* FirstGameScreen::catalogue(int location) const {
    if (!locations::valid(location)) {
        return nullptr;
    }
    tt::Object* holder = catalogue_holders[static_cast<std::size_t>(location - 1)];
    return holder != nullptr ? holder->get<LocationCatalogue>() : nullptr;
}

// The order of steps matters. The old board is cleared while the model still knows which tiles sit
// in its cells, and only then is a new one dealt. The title goes in before the decoys, which take
// whatever tiles are still free. Labels are written once both are done, and cells come last
// because a new deal has none.
void FirstGameScreen::RefreshCartoons() {
    HintLists* panel = hints();
    cell_for_podskazka.clear();
    if (panel != nullptr) {
        // scatter_title and fill_decoys append to these two lists, so leftovers would mix the
        // previous board's tiles into the hints.
        panel->write_letters.clear();
        // Decoys that the weed-out hint hid on the previous board come back.
        for (AllSymbolsScript* decoy : panel->wrong_letters) {
            decoy->object().set_active(true);
        }
        panel->wrong_letters.clear();
    }
    space = false;
    two_space = false;
    space_coord = -1;
    two_space_coord = -1;
    CanPress = true;

    const int location = session().global_script.curr_loc;
    const int index = session().store().get_int(keys::quest(location));
    cartoon_count = index;
    LocationCatalogue* questions = catalogue(location);
    if (questions == nullptr) {
        session().log().error("board: no catalogue for location " + std::to_string(location));
        // With an empty title nothing is scattered and no cell is built, so the steps below still
        // run.
        currCartoonsName.clear();
    } else {
        // At the index equal to the location size the title is empty and the picture is the
        // end picture: every tile becomes a decoy and no cell is built.
        currCartoonsName = questions->title(index, current_language());
        show_picture(*questions, index);
    }

    clear_board();
    board_.deal(AllSymbols);
    scatter_title();
    fill_decoys();
    show_letters();
    build_cells();
}

// A pool entry must not be null, but its label may be.
void FirstGameScreen::show_letters() {
    for (std::size_t k = 0; k < AllSymbols.size(); ++k) {
        if (tt::Text* text = AllSymbols[k]->label()) {
            text->text = board_.shown(k);
        }
    }
}

// Tiles are matched by address, and the position found is the tile's number in board_. AllSymbols
// must therefore keep its order while a board is in play.
std::optional<std::size_t> FirstGameScreen::tile_index(const AllSymbolsScript& tile) const {
    const auto found = std::find(AllSymbols.begin(), AllSymbols.end(), &tile);
    if (found == AllSymbols.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - AllSymbols.begin());
}

// The position in CurrSymbols is the cell's number in board_, because build_cells makes exactly as
// many model cells as it pushed here.
std::optional<std::size_t> FirstGameScreen::cell_index(const CurrCells& cell) const {
    const auto found =
        std::find_if(CurrSymbols.begin(), CurrSymbols.end(),
                     [&cell](const tt::Ref<CurrCells>& ref) { return ref == &cell; });
    if (found == CurrSymbols.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - CurrSymbols.begin());
}

// A tile outside the pool gets an empty string, which is static so that the returned reference
// outlives the call.
const std::string& FirstGameScreen::letter_of(const AllSymbolsScript& tile) const {
    static const std::string none;
    const std::optional<std::size_t> k = tile_index(tile);
    return k ? board_.shown(*k) : none;
}

void FirstGameScreen::put_letter(const AllSymbolsScript& tile, std::string letter) {
    if (const std::optional<std::size_t> k = tile_index(tile)) {
        board_.set_letter(*k, std::move(letter));
        if (tt::Text* text = tile.label()) {
            // Read back from the model, since letter has already been moved from.
            text->text = board_.shown(*k);
        }
    }
}

AllSymbolsScript* FirstGameScreen::in_cell(std::size_t k) const {
    const std::optional<std::size_t> tile = board_.in_cell(k);
    return tile ? AllSymbols[*tile] : nullptr;
}

AllSymbolsScript* FirstGameScreen::tile_in(const CurrCells& cell) const {
    const std::optional<std::size_t> k = cell_index(cell);
    return k ? in_cell(*k) : nullptr;
}

// Changes the model only and does not move the tile's object. Nothing happens when the tile or the
// cell is unknown to this board, for example a cell of the previous question that is no longer in
// CurrSymbols.
void FirstGameScreen::seat(const AllSymbolsScript& tile, const CurrCells& cell) {
    const std::optional<std::size_t> k = tile_index(tile);
    const std::optional<std::size_t> c = cell_index(cell);
    if (k && c) {
        board_.place(*k, *c);
    }
}

void FirstGameScreen::unseat(const AllSymbolsScript& tile) {
    if (const std::optional<std::size_t> k = tile_index(tile)) {
        board_.take_back(*k);
    }
}

void FirstGameScreen::show_picture(const LocationCatalogue& questions, int index) {
    if (currCartoonsPhoto == nullptr) {
        return;
    }
    const std::string path = questions.photo_path(index);
    const GameSession& run = session();
    if (path.empty()) {
        // A pack location whose pack brought no picture for this question.
        currCartoonsPhoto->picture = nullptr;
    } else {
        currCartoonsPhoto->picture = run.resources().picture(path);
        // An empty path is an ordinary case and passes quietly above; a path that gives no picture
        // is logged as an error.
        if (!currCartoonsPhoto->picture) {
            run.log().error("Photo not found:\n" + path);
        }
        run.log().info(path);
    }
    // The next board's picture decodes on the worker while this question is played.
    run.resources().prefetch(questions.photo_path(index + 1));
}

// Tiles belong to the pool and are used again, so they are sent home, while the cells are
// destroyed. The seated tiles are found through board_, so this has to run before the next deal.
void FirstGameScreen::clear_board() {
    for (std::size_t k = 0; k < CurrSymbols.size(); ++k) {
        if (AllSymbolsScript* tile = in_cell(k)) {
            tile->ReturnToHome();
        }
        if (CurrCells* old = CurrSymbols[k].get()) {
            // Hidden at once so that the rows lay out only the new board's cells this frame.
            old->object().set_active(false);
            old->object().destroy_later();
        }
    }
    CurrSymbols.clear();
}

// Each character draws one tile, but only letters keep theirs. "ГУБКА БОБ" has nine characters: it
// makes nine draws, fills eight tiles and lowers free_tiles by eight. The tile drawn for the space
// stays free, so a later letter or a decoy can still take it.
void FirstGameScreen::scatter_title() {
    HintLists* panel = hints();
    tt::Random& random = object().scene()->random();
    std::size_t free_tiles = board_.count_free();
    TitleSpaces counted;
    for (const std::string& character : tt::utf8_characters(currCartoonsName)) {
        if (free_tiles == 0) {
            // The search for a free tile below could never end: the pool is too small for
            // this title. The letters that fit are placed; the question cannot be solved.
            session().log().error("board: title \"" + currCartoonsName +
                                  "\" has more letters than the " +
                                  std::to_string(AllSymbols.size()) + " tiles of the pool");
            break;
        }
        // A space draws a tile too and leaves it free: the draws a seed replays.
        const std::size_t tile = board_.draw_free(random);
        if (character != " ") {
            board_.set_letter(tile, character);
            --free_tiles;
            if (panel != nullptr) {
                // The tiles are listed in title order with the spaces left out.
                panel->write_letters.push_back(AllSymbols[tile]);
            }
        }
        counted.count(character);
    }
    // build_cells reads these fields back through spaces(), so they must be set before it runs.
    space = counted.space;
    space_coord = counted.space_coord;
    two_space = counted.two_space;
    two_space_coord = counted.two_space_coord;
}

// Takes the tiles that scatter_title left free, in pool order, drawing from the same random source
// after the title's draws. Letters are drawn independently, so decoys can repeat one another or
// match a letter of the title. With an empty alphabet a tile stays free and shows the free marker,
// but it is still listed as a wrong letter.
void FirstGameScreen::fill_decoys() {
    HintLists* panel = hints();
    tt::Random& random = object().scene()->random();
    const std::vector<std::string>& alphabet =
        current_language() == Language::Russian ? Letters : Letters_Eng;
    for (std::size_t k = 0; k < board_.pool_size(); ++k) {
        if (!board_.is_free(k)) {
            continue;
        }
        if (!alphabet.empty()) {
            board_.set_letter(k, alphabet[static_cast<std::size_t>(
                                     random.range(static_cast<int>(alphabet.size())))]);
        }
        if (panel != nullptr) {
            panel->wrong_letters.push_back(AllSymbols[k]);
        }
    }
}

// Null means that the position gets no cell, either because the answer is Row::None or because the
// scene left that row unset.
tt::Object* FirstGameScreen::row(TitleSpaces::Row which) const {
    switch (which) {
        case TitleSpaces::Row::Grid:
            return CurrCellsGrid;
        case TitleSpaces::Row::Grid1:
            return CurrCellsGrid1;
        case TitleSpaces::Row::Grid2:
            return CurrCellsGrid2;
        case TitleSpaces::Row::GridUp2:
            return CurrCellsGridUp2;
        case TitleSpaces::Row::GridMiddle:
            return CurrCellsGridMiddle;
        case TitleSpaces::Row::GridDown2:
            return CurrCellsGridDown2;
        case TitleSpaces::Row::None:
            return nullptr;
    }
    return nullptr;
}

void FirstGameScreen::build_cells() {
    if (CurrCellPref == nullptr) {
        return;
    }
    const TitleSpaces title_spaces = spaces();
    // Counted in characters, not bytes: a Cyrillic letter takes two bytes in UTF-8, so the
    // string's size would give too many positions.
    const int length = static_cast<int>(tt::utf8_length(currCartoonsName));
    for (int p = 0; p < length; ++p) {
        tt::Object* parent = row(title_spaces.row_of(p, length));
        if (parent == nullptr) {
            // A skipped position leaves no gap: the next cell built takes the next number.
            continue;
        }
        // The row lays its cells out itself; the template's own place does not count.
        tt::Object& copy = CurrCellPref->clone_into(*parent);
        copy.transform.position = {};
        copy.set_active(true);
        tt::Ref<CurrCells> cell(copy.get<CurrCells>());
        CurrSymbols.push_back(cell);
        cell_for_podskazka.push_back(cell);
    }
    // Counts the cells really built, not the title's characters, so that cell k of the model is
    // CurrSymbols[k].
    board_.make_cells(CurrSymbols.size());
}

// The first match in pool order wins, so a decoy with the same letter can be returned instead of
// the tile that scatter_title filled.
AllSymbolsScript* FirstGameScreen::pool_tile_showing(std::string_view letter) const {
    for (std::size_t k = 0; k < AllSymbols.size(); ++k) {
        AllSymbolsScript* tile = AllSymbols[k];
        if (tile->state == 0 && tile->object().active_in_hierarchy() && board_.shown(k) == letter) {
            return tile;
        }
    }
    return nullptr;
}

// The largest placed_turn among the seated tiles wins; tiles already back in the pool are not
// considered.
AllSymbolsScript* FirstGameScreen::last_placed_tile() const {
    AllSymbolsScript* last = nullptr;
    for (std::size_t k = 0; k < board_.cell_count(); ++k) {
        AllSymbolsScript* tile = in_cell(k);
        if (tile != nullptr && (last == nullptr || tile->placed_turn > last->placed_turn)) {
            last = tile;
        }
    }
    return last;
}

void FirstGameScreen::Win_PopUp() {
    session().win_popup.start = true;
    // The index moves on before OK is pressed, so that a player who quits with the popup open
    // is not asked the same question again; in the same frame the question's pay is kept
    // pending, so that such a player does not lose it either.
    tt::Store& store = session().store();
    const int loc = session().global_script.curr_loc;
    const std::string key = keys::quest(loc);
    // Solving the last question leaves the index equal to the location size, for example 50 in a
    // location of 50 questions, and RefreshCartoons then shows the end picture.
    store.set_int(key, store.get_int(key) + 1);
    session().pending_bookings.add(session().pending_bookings.solved_now(loc));
    if (zatemnenie != nullptr) {
        zatemnenie->set_active(true);
    }
}

// Win_PopUp has to come first: it adds the pending booking that a paid skip then turns into a
// skip's. A video skip takes the same path as a spelled title. If no booking is waiting, a paid
// skip still opens the popup in its skip form.
void FirstGameScreen::question_solved(SolvedBy how) {
    Win_PopUp();
    GameSession& run = session();
    if (how == SolvedBy::paid_skip) {
        if (const std::optional<int> booking = run.pending_bookings.waiting()) {
            run.pending_bookings.make_skip(*booking);
        }
        run.win_popup.question_skip = true;
    }
    run.win_table.win_start = true;
    run.win_popup.win_popap_active = true;
    run.button_block.block = true;
}

// Taps stay off from here until RefreshCartoons sets CanPress again, so the solved board cannot be
// changed in the frame between.
void FirstGameScreen::NextCartoon() {
    session().win_popup.start = false;
    CanPress = false;
    start_routine(next_question());
}

tt::Routine FirstGameScreen::next_question() {
    co_await tt::next_frame();
    // Lowered only after the wait, in the same step that builds the new board.
    session().win_table.win_start = false;
    RefreshCartoons();
}

// Unlike clear_board this keeps the cells, so the same question goes on with its row emptied.
void FirstGameScreen::ReturnToHome() {
    if (session().button_block.block) {
        return;
    }
    for (std::size_t k = 0; k < board_.cell_count(); ++k) {
        if (AllSymbolsScript* tile = in_cell(k)) {
            tile->ReturnToHome();
        }
    }
}

}  // namespace game
