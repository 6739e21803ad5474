#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

// Where the spaces of a title fall, counted the way the board set-up scatters the title: with
// one space, space_coord is its position, which is also the answer-cell index of the first
// letter of the second word; with two, two_space_coord is the second space's position minus
// one, the cell index of the first letter of the third word (cells skip the spaces).
// "KUNG FU PANDA" gives 4 and 6.
struct TitleSpaces {
    bool space = false;
    int space_coord = -1;
    bool two_space = false;
    int two_space_coord = -1;

    // The answer rows of the question screen, one per word, or one or two for a single word.
    enum class Row { None, Grid, Grid1, Grid2, GridUp2, GridMiddle, GridDown2 };

    // One step of the scatter, for one character of the title (a UTF-8 string).
    void count(std::string_view character);
    static TitleSpaces of(std::string_view title);

    // The row that gets the cell of title position p (None for a space); `length` is the
    // title's length in characters.
    Row row_of(int p, int length) const;

    // The row as the player filled it: the letters of the cells in order, with the spaces
    // between the words put back before the first cell of the second and of the third word.
    std::string answer_text(const std::vector<std::string>& cell_letters) const;
};

}  // namespace game
