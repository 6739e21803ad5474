#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/play/BoardModel.hpp"
#include "game/play/TitleSpaces.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Locations.hpp"

namespace tt {
class Image;
}

namespace game {

class AllSymbolsScript;
class CurrCells;
class LocationCatalogue;
struct HintLists;

// What solved a question: the player spelled its title, or skipped it with coins or a video.
enum class SolvedBy { spelled, paid_skip, video_skip };

// The question screen: builds the board of the current question (picture, answer cells, letter
// pool) and links the questions of a location into a sequence. The first one to wake is the
// session's `board`, which the hints, the popup and the tiles call on.
class FirstGameScreen : public tt::ComponentOf<FirstGameScreen> {
public:
    tt::Object* podskazki = nullptr;              // the hints panel, carrying Podskazki
    bool CanPress = true;                         // tiles accept taps
    std::string currCartoonsName;                 // the title being asked, as in the catalogue
    tt::Image* currCartoonsPhoto = nullptr;       // shows the question's picture
    std::vector<AllSymbolsScript*> AllSymbols;    // the letter pool, set by the scene
    std::vector<std::string> Letters;             // decoy letters for Russian
    std::vector<std::string> Letters_Eng;         // decoy letters for English
    std::vector<tt::Ref<CurrCells>> CurrSymbols;  // the answer cells, in title order
    tt::Object* CurrCellPref = nullptr;           // template of an answer cell
    tt::Object* CurrCellsGrid = nullptr;          // the row of a one-word title of up to 10 letters
    tt::Object* CurrCellsGrid1 = nullptr;         // first and second row of a two-row answer
    tt::Object* CurrCellsGrid2 = nullptr;
    tt::Object* CurrCellsGridUp2 = nullptr;  // top, middle and bottom row of three words
    tt::Object* CurrCellsGridMiddle = nullptr;
    tt::Object* CurrCellsGridDown2 = nullptr;
    // The holders of the location catalogues ("_1Loc" ... "_11Loc"); index 0 is location 1.
    std::array<tt::Object*, locations::count> catalogue_holders{};
    bool space = false;  // see TitleSpaces
    int space_coord = -1;
    bool two_space = false;
    int two_space_coord = -1;
    int cartoon_count = 0;                               // question index of the board on show
    std::vector<tt::Ref<CurrCells>> cell_for_podskazka;  // CurrSymbols again, for the hints
    tt::Object* zatemnenie = nullptr;                    // the solved-question overlay

    void awake() override;
    void start() override;

    // Builds the board of the current question of the current location.
    void RefreshCartoons();
    // The one step of a question solved, whatever solved it: the popup opens, the question index
    // moves on at once and the question's pay is kept pending in the same frame (Win_PopUp); the
    // win decoration plays and the input lock holds until OK. A paid skip opens the popup in its
    // skip form, and its pending booking is a skip's: no coins, no challenge count.
    void question_solved(SolvedBy how);
    // Opens the popup, moves the question index on, keeps the pay pending and shows the overlay:
    // the part of question_solved that the scene's named action also runs.
    void Win_PopUp();
    // OK on the popup: closes it and builds the next board one frame later.
    void NextCartoon();
    // Sends every placed tile back to the pool, unless the input lock is set.
    void ReturnToHome();

    // The first shown pool tile (in the pool, not hidden) whose label is `letter`, or none:
    // what a player looking for that letter would tap.
    AllSymbolsScript* pool_tile_showing(std::string_view letter) const;
    // The tile that went into a cell of this board last, or none.
    AllSymbolsScript* last_placed_tile() const;
    // The letter the pool tile carries on this board (the free marker while it has none).
    const std::string& letter_of(const AllSymbolsScript& tile) const;
    // Gives the pool tile another letter on this board, and its label shows it.
    void put_letter(const AllSymbolsScript& tile, std::string letter);
    // The tile in answer cell k, or in the given cell; none when the cell is empty.
    AllSymbolsScript* in_cell(std::size_t k) const;
    AllSymbolsScript* tile_in(const CurrCells& cell) const;
    // The tile now fills the cell (in place of any tile there), or leaves the cell it fills.
    void seat(const AllSymbolsScript& tile, const CurrCells& cell);
    void unseat(const AllSymbolsScript& tile);

    TitleSpaces spaces() const { return {space, space_coord, two_space, two_space_coord}; }
    LocationCatalogue* catalogue(int location) const;

private:
    GameSession& session() const { return GameSession::of(object()); }
    HintLists* hints() const;
    void show_picture(const LocationCatalogue& catalogue, int index);
    void clear_board();
    void show_letters();
    void scatter_title();
    void fill_decoys();
    void build_cells();
    tt::Object* row(TitleSpaces::Row row) const;
    tt::Routine next_question();

    std::optional<std::size_t> tile_index(const AllSymbolsScript& tile) const;
    std::optional<std::size_t> cell_index(const CurrCells& cell) const;

    BoardModel board_;  // the pool's letters and the tile in each answer cell
};

}  // namespace game
