/*
 * Checks how a title is split into rows of letter cells and how the letters in those cells become
 * text again. TitleShape takes a title through of(), asks row_of() about every character, then
 * hands the letters to answer_text(), which must return the title. RowText gives answer_text()
 * letters of its own choice, which shows that the spaces come from the title and the letters from
 * the cells. Positions passed to row_of() count characters, spaces included, while answer_text()
 * gets letters only.
 */
#include "game/play/TitleSpaces.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Utf8.hpp"

namespace {

using game::TitleSpaces;
using Row = TitleSpaces::Row;

struct TitleCase {
    const char* name;
    const char* title;
    bool space;
    // Position of the first space from zero, which is also the number of letters before it. The -1
    // of titles without one is a filler that is not compared.
    int space_coord;
    bool two_space;
    // Counted as if the first space were not there: in "KUNG FU PANDA" the second space stands at
    // position 7 and the value is 6, the number of letters before it. That makes it an index into
    // the letters, as space_coord is.
    int two_space_coord;
    std::map<Row, int> cells;  // cells per row
};

class TitleShape : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleShape, CountsSpacesAndPutsEachWordOnItsRow) {
    const TitleCase& c = GetParam();
    const TitleSpaces spaces = TitleSpaces::of(c.title);
    EXPECT_EQ(spaces.space, c.space);
    EXPECT_EQ(spaces.two_space, c.two_space);
    if (c.space) {
        EXPECT_EQ(spaces.space_coord, c.space_coord);
    }
    if (c.two_space) {
        EXPECT_EQ(spaces.two_space_coord, c.two_space_coord);
    }

    // Bytes would give wrong positions for Russian titles: "ГУБКА БОБ" is 17 bytes but 9
    // characters, and its space is character 5, not byte 10.
    const std::vector<std::string> characters = tt::utf8_characters(c.title);
    const int length = static_cast<int>(characters.size());
    std::map<Row, int> cells;
    std::vector<std::string> letters;
    for (int p = 0; p < length; ++p) {
        const std::string& character = characters[static_cast<std::size_t>(p)];
        const Row row = spaces.row_of(p, length);
        EXPECT_EQ(row == Row::None, character == " ")
            << "position " << p << ": spaces and only spaces get no cell";
        if (row != Row::None) {
            // A row enters the map only when a letter lands on it, so the comparison below also
            // fails for a letter on a row the case does not list.
            ++cells[row];
            letters.push_back(character);
        }
    }
    EXPECT_EQ(cells, c.cells);
    EXPECT_EQ(spaces.answer_text(letters), c.title) << "a row filled right reads as the title";
}

// Without a space, ten letters still fit on Grid, and from eleven on the first eight go to Grid1
// and the rest to Grid2, so 11 gives 8 and 3. A space splits even a short title: "BEN 10" gives 3
// and 2. Two spaces use the other three rows, one word on each.
INSTANTIATE_TEST_SUITE_P(
    Titles, TitleShape,
    testing::Values(
        TitleCase{"up", "UP", false, -1, false, -1, {{Row::Grid, 2}}},
        TitleCase{
            "ten_letters_stay_on_one_row", "BALLERINAS", false, -1, false, -1, {{Row::Grid, 10}}},
        TitleCase{"eleven_letters_split_after_eight",
                  "TRANSFORMER",
                  false,
                  -1,
                  false,
                  -1,
                  {{Row::Grid1, 8}, {Row::Grid2, 3}}},
        TitleCase{"metalocalypse",
                  "METALOCALYPSE",
                  false,
                  -1,
                  false,
                  -1,
                  {{Row::Grid1, 8}, {Row::Grid2, 5}}},
        TitleCase{
            "digits_are_letters", "BEN 10", true, 3, false, -1, {{Row::Grid1, 3}, {Row::Grid2, 2}}},
        TitleCase{"kung_fu_panda",
                  "KUNG FU PANDA",
                  true,
                  4,
                  true,
                  6,
                  {{Row::GridUp2, 4}, {Row::GridMiddle, 2}, {Row::GridDown2, 5}}},
        TitleCase{"russian_letters_count_as_one",
                  "ГУБКА БОБ",
                  true,
                  5,
                  false,
                  -1,
                  {{Row::Grid1, 5}, {Row::Grid2, 3}}},
        TitleCase{"one_letter_middle_word",
                  "ФИНЕС И ФЕРБ",
                  true,
                  5,
                  true,
                  6,
                  {{Row::GridUp2, 5}, {Row::GridMiddle, 1}, {Row::GridDown2, 4}}}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

struct RowTextCase {
    const char* name;
    const char* title;  // gives the spaces
    // One entry per letter cell, row after row, with no entry for a space.
    std::vector<std::string> cells;
    const char* text;
};

class RowText : public testing::TestWithParam<RowTextCase> {};

TEST_P(RowText, PutsTheSpacesBackBeforeTheSecondAndThirdWord) {
    const RowTextCase& c = GetParam();
    EXPECT_EQ(TitleSpaces::of(c.title).answer_text(c.cells), c.text);
}

// The letters are never corrected towards the title: "P", "U" stays "PU". With two spaces the
// values 4 and 6 put a space before the letters at index 4 and 6, so A to K reads "ABCD", "EF",
// "GHIJK".
INSTANTIATE_TEST_SUITE_P(
    Rows, RowText,
    testing::Values(RowTextCase{"no_space", "UP", {"P", "U"}, "PU"},
                    RowTextCase{"one_space", "BEN 10", {"B", "E", "N", "1", "0"}, "BEN 10"},
                    RowTextCase{"two_spaces_wrong_letters",
                                "KUNG FU PANDA",
                                {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"},
                                "ABCD EF GHIJK"},
                    RowTextCase{"case_is_kept",
                                "KUNG FU PANDA",
                                {"k", "u", "n", "g", "f", "u", "p", "a", "n", "d", "a"},
                                "kung fu panda"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

}  // namespace
