/*
 * Checks the board's bookkeeping: which tiles of the pool are free, which letter each one carries
 * and which cell of the answer row holds it. A board is dealt first, then given letters, then
 * given cells, and only after that are tiles placed and taken back. The moves are run from a table
 * of cases, each comparing the whole row afterwards. The remaining tests cover the deal itself,
 * the random draw of a free tile and the search for the leftmost gap.
 */
#include "game/play/BoardModel.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Random.hpp"

namespace {

using game::BoardModel;
using Cells = std::vector<std::optional<std::size_t>>;

// A board of a five-tile pool spelling "CAT": C, A, T on tiles 3, 0, 4; tiles 1 and 2 decoys.
BoardModel dealt_cat() {
    BoardModel board;
    board.deal(std::vector<bool>(5, true));
    board.set_letter(3, "C");
    board.set_letter(0, "A");
    board.set_letter(4, "T");
    board.set_letter(1, "X");
    board.set_letter(2, "Q");
    // Cells come after the deal, because a deal leaves the board with none. Three cells face five
    // tiles, so a full row still leaves two tiles in the pool.
    board.make_cells(3);
    return board;
}

// One step of a case. A take_back uses only the tile, and take_back_all uses neither number, so a
// cell given with them has no effect.
struct Move {
    enum { place, take_back, take_back_all } kind;
    std::size_t tile = 0;
    std::size_t cell = 0;
};

struct MovesCase {
    const char* name;
    std::vector<Move> moves;
    Cells cells;  // the tile in each cell afterwards
    // True when no cell is empty, whether or not the word is right.
    bool full;
    std::vector<std::string> letters;  // the row as it reads
};

class BoardMoves : public testing::TestWithParam<MovesCase> {};

TEST_P(BoardMoves, CellsHoldWhatWasPlacedAndReadTheirLetters) {
    const MovesCase& c = GetParam();
    BoardModel board = dealt_cat();
    for (const Move& move : c.moves) {
        switch (move.kind) {
            case Move::place:
                board.place(move.tile, move.cell);
                break;
            case Move::take_back:
                board.take_back(move.tile);
                break;
            case Move::take_back_all:
                board.take_back_all();
                break;
        }
    }
    Cells cells;
    for (std::size_t k = 0; k < board.cell_count(); ++k) {
        cells.push_back(board.in_cell(k));
        // Checks the link from both ends, cell to tile and tile to cell, so a move that updates
        // only one of them fails here.
        if (const std::optional<std::size_t> tile = board.in_cell(k)) {
            EXPECT_EQ(board.cell_of(*tile), k) << "a tile knows the cell that holds it";
        }
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(board.full(), c.full);
    EXPECT_EQ(board.cell_letters(), c.letters);
}

// In the cells column a number is a tile and {} an empty cell, so {3, 0, 4} reads C, A, T. The
// displacing case ends with a take_back for a reason: tile 1 goes to cell 0, tile 3 pushes it out,
// and taking tile 1 back must then do nothing. If tile 1 still remembered cell 0, that step would
// empty the cell under tile 3.
INSTANTIATE_TEST_SUITE_P(
    Table, BoardMoves,
    testing::Values(
        MovesCase{"nothing_placed", {}, {{}, {}, {}}, false, {"", "", ""}},
        MovesCase{"spelled_right",
                  {{Move::place, 3, 0}, {Move::place, 0, 1}, {Move::place, 4, 2}},
                  {3, 0, 4},
                  true,
                  {"C", "A", "T"}},
        MovesCase{"spelled_wrong_is_full_too",
                  {{Move::place, 1, 0}, {Move::place, 0, 1}, {Move::place, 4, 2}},
                  {1, 0, 4},
                  true,
                  {"X", "A", "T"}},
        MovesCase{"taken_back_leaves_a_gap",
                  {{Move::place, 3, 0}, {Move::place, 0, 1}, {Move::take_back, 3, 0}},
                  {{}, 0, {}},
                  false,
                  {"", "A", ""}},
        MovesCase{"taking_back_a_pool_tile_changes_nothing",
                  {{Move::place, 3, 0}, {Move::take_back, 2, 0}},
                  {3, {}, {}},
                  false,
                  {"C", "", ""}},
        MovesCase{"a_hint_fills_a_cell_past_a_gap",
                  {{Move::place, 4, 2}},
                  {{}, {}, 4},
                  false,
                  {"", "", "T"}},
        MovesCase{"a_tile_placed_again_leaves_its_old_cell",
                  {{Move::place, 0, 0}, {Move::place, 0, 1}},
                  {{}, 0, {}},
                  false,
                  {"", "A", ""}},
        MovesCase{"a_tile_placed_over_another_displaces_it",
                  {{Move::place, 1, 0}, {Move::place, 3, 0}, {Move::take_back, 1, 0}},
                  {3, {}, {}},
                  false,
                  {"C", "", ""}},
        MovesCase{
            "a_wrong_row_goes_home",
            {{Move::place, 1, 0}, {Move::place, 2, 1}, {Move::place, 4, 2}, {Move::take_back_all}},
            {{}, {}, {}},
            false,
            {"", "", ""}}),
    [](const testing::TestParamInfo<MovesCase>& param_info) { return param_info.param.name; });

TEST(BoardDeal, EveryTileStartsFreeAndShowsTheMarker) {
    BoardModel board = dealt_cat();
    // Deals over a board that already has five lettered tiles and three cells, to show that
    // nothing of the old deal survives.
    board.deal(std::vector<bool>(4, true));
    EXPECT_EQ(board.pool_size(), 4U);
    EXPECT_EQ(board.count_free(), 4U);
    EXPECT_EQ(board.cell_count(), 0U) << "a new deal has no cells until the screen builds them";
    EXPECT_EQ(board.shown(2), BoardModel::free_marker);
    board.set_letter(2, "Ж");
    EXPECT_FALSE(board.is_free(2));
    EXPECT_EQ(board.shown(2), "Ж");
    EXPECT_EQ(board.count_free(), 3U);
}

TEST(BoardDeal, DrawsOnlyFreeTilesAndReplaysTheSeedsDraws) {
    BoardModel board;
    board.deal(std::vector<bool>(6, true));
    for (std::size_t taken : {0U, 2U, 3U, 5U}) {
        board.set_letter(taken, "A");
    }
    tt::Random random(7);
    // Both generators get the same seed, so they give the same numbers as long as draw_free asks
    // for exactly as many as the loop below.
    tt::Random replay(7);
    for (int draw = 0; draw < 20; ++draw) {
        const std::size_t tile = board.draw_free(random);
        EXPECT_TRUE(tile == 1 || tile == 4) << "drew taken tile " << tile;
        // The same draws as a loop over the whole pool that skips taken tiles.
        int pick = replay.range(6);
        // Picking straight from the two free tiles would also give 1 or 4, but would use up other
        // numbers and drift away from this replay.
        while (pick != 1 && pick != 4) {
            pick = replay.range(6);
        }
        EXPECT_EQ(tile, static_cast<std::size_t>(pick));
    }
}

TEST(BoardDeal, ATileWithoutALabelIsNeverFree) {
    BoardModel board;
    // A false entry marks a tile without a label. It still takes up index 1 in the pool, but
    // counts as taken from the start and has an empty letter.
    board.deal(std::vector<bool>{true, false, true});
    EXPECT_EQ(board.count_free(), 2U);
    EXPECT_FALSE(board.is_free(1));
    EXPECT_EQ(board.letter(1), "");
}

TEST(BoardCells, FirstEmptyCellIsTheLeftmostGap) {
    BoardModel board = dealt_cat();
    EXPECT_EQ(board.first_empty_cell(), 0U);
    board.place(3, 0);
    board.place(4, 2);
    // Cell 2 is filled already, so the search must find the gap at 1 and not simply count the
    // tiles placed.
    EXPECT_EQ(board.first_empty_cell(), 1U);
    board.place(0, 1);
    EXPECT_EQ(board.first_empty_cell(), std::nullopt);
}

}  // namespace
