/*
 * Splits a title at its first two spaces into answer rows, and joins the filled cells back into
 * text. Both directions trust a coordinate only when its flag is set.
 */
#include "game/play/TitleSpaces.hpp"

#include "engine/core/Utf8.hpp"

namespace game {

// A coordinate climbs with the characters until its space is met; the flag then freezes it. The
// first space does not raise two_space_coord, which is why that one ends one below the second
// space's position.
void TitleSpaces::count(std::string_view character) {
    if (character != " ") {
        if (!space) {
            ++space_coord;
        }
        if (!two_space) {
            ++two_space_coord;
        }
        return;
    }
    if (!space) {
        space = true;
        ++space_coord;
    } else if (!two_space) {
        two_space = true;
        ++two_space_coord;
    }
}

TitleSpaces TitleSpaces::of(std::string_view title) {
    TitleSpaces spaces;
    for (const std::string& character : tt::utf8_characters(title)) {
        spaces.count(character);
    }
    return spaces;
}

TitleSpaces::Row TitleSpaces::row_of(int p, int length) const {
    if (!space) {
        if (length <= 10) {
            return Row::Grid;
        }
        // A word of 11 letters puts positions 0 to 7 in the first row and 8 to 10 in the second.
        return p <= 7 ? Row::Grid1 : Row::Grid2;
    }
    if (!two_space) {
        if (p == space_coord) {
            return Row::None;
        }
        return p < space_coord ? Row::Grid1 : Row::Grid2;
    }
    if (p < space_coord) {
        return Row::GridUp2;
    }
    if (p > space_coord && p <= two_space_coord) {
        return Row::GridMiddle;
    }
    // In "KUNG FU PANDA" position 7 is the second space and gets no row; the P at 8 opens the last
    // one.
    if (p > two_space_coord + 1) {
        return Row::GridDown2;
    }
    return Row::None;
}

std::string TitleSpaces::answer_text(const std::vector<std::string>& cell_letters) const {
    std::string text;
    for (std::size_t k = 0; k < cell_letters.size(); ++k) {
        const int cell = static_cast<int>(k);
        const bool word_starts = (space && !two_space && cell == space_coord) ||
                                 (two_space && (cell == space_coord || cell == two_space_coord));
        if (word_starts) {
            text += ' ';
        }
        text += cell_letters[k];
    }
    return text;
}

}  // namespace game
