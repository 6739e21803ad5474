// Checks the question content itself: the title format the board relies on, the word counts
// that decide the answer rows, and the Russian order that the location packs are built in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Utf8.hpp"
#include "game/state/Language.hpp"
#include "tests/game/play/CatalogueFixture.hpp"

namespace {

using testing_support::CatalogueFixture;

// The cases below name a language by the store's code, which also names their findings.
game::Language language(const char* code) {
    // The result is dereferenced unchecked, so the code must be one that language_from_code knows;
    // the tests here pass only rus and eng.
    return *game::language_from_code(code);
}

// Splits at every single space and keeps empty words, so a leading, trailing or double space shows
// up as an empty string. For "A B" the cuts are 0 to 1 and 2 to 3, and begin then reaches 4, past
// the size, which ends the loop. An empty title gives one empty word.
std::vector<std::string> words(const std::string& title) {
    std::vector<std::string> result;
    std::size_t begin = 0;
    while (begin <= title.size()) {
        // At the last word find returns npos, which min turns into the end of the title.
        const std::size_t space = std::min(title.find(' ', begin), title.size());
        result.push_back(title.substr(begin, space - begin));
        begin = space + 1;
    }
    return result;
}

// The ampersand counts as a letter because it stands as a word of its own in LUIS & ALIENS.
bool english_letter(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'&';
}
bool russian_letter(char32_t c) {
    // Works on code points, where А to Я follow one another without a gap.
    return c >= U'А' && c <= U'Я' && c != U'Ъ';
}  // Ё is outside
// Allowed in both alphabets, for titles such as BEN 10 and БЕН 10.
bool digit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

class CatalogueContentTest : public CatalogueFixture {
protected:
    // Titles of locations 1 to 10 in one language (location 11 repeats location 1).
    std::vector<std::string> all_titles(const char* lang) {
        std::vector<std::string> titles;
        // Nine locations of 50 questions and one of 30 give 480 titles for each language.
        for (int n = 1; n <= 10; ++n) {
            for (int i = 0; i < location(n).size(); ++i) {
                titles.push_back(location(n).title(i, language(lang)));
            }
        }
        return titles;
    }
};

// Repeats are looked for inside one location and one language at a time, since seen starts empty
// for each pair. The same title may turn up in two locations.
TEST_F(CatalogueContentTest, NoTitleRepeatsWithinALocation) {
    for (int n = 1; n <= 11; ++n) {
        for (const char* lang : {"rus", "eng"}) {
            std::set<std::string> seen;
            for (int i = 0; i < location(n).size(); ++i) {
                EXPECT_TRUE(seen.insert(location(n).title(i, language(lang))).second)
                    << "location " << n << " repeats " << location(n).title(i, language(lang));
            }
        }
    }
}

TEST_F(CatalogueContentTest, WordCountsGiveTheExpectedAnswerRows) {
    // Maps a number of words to the number of titles that have it. Each language's counts add up
    // to the 480 titles, so changing a title's word count, or adding a question, means changing
    // these numbers as well.
    const std::map<std::string, std::map<std::size_t, int>> expected{
        {"eng", {{1, 144}, {2, 181}, {3, 155}}}, {"rus", {{1, 143}, {2, 237}, {3, 100}}}};
    for (const auto& [lang, counts] : expected) {
        std::map<std::size_t, int> actual;
        for (const std::string& title : all_titles(lang.c_str())) {
            ++actual[words(title).size()];
        }
        // Compares the whole map, so a title of four words fails too, by adding a key that is not
        // expected.
        EXPECT_EQ(actual, counts) << lang;
    }
}

TEST_F(CatalogueContentTest, TitlesAreCapitalWordsOfTheirAlphabet) {
    for (const char* lang : {"rus", "eng"}) {
        // Picks one of the two functions above as a pointer, so one loop serves both languages.
        const auto letter = std::string(lang) == "rus" ? russian_letter : english_letter;
        for (const std::string& title : all_titles(lang)) {
            const std::vector<std::string> parts = words(title);
            EXPECT_LE(parts.size(), 3u) << title;
            for (const std::string& word : parts) {
                // Needed on its own, because the loop over characters has nothing to check in an
                // empty word and would pass it.
                EXPECT_FALSE(word.empty()) << "stray space in \"" << title << "\"";
                // Decoded first, as a Cyrillic letter takes two bytes in UTF-8 and the letter
                // tests expect whole code points.
                for (char32_t c : tt::utf8_decode(word)) {
                    EXPECT_TRUE(letter(c) || digit(c)) << "\"" << title << "\"";
                }
            }
        }
    }
}

// Finds the longest and shortest texts in each language and pins them down, so a new title that
// goes beyond these limits is noticed here.
TEST_F(CatalogueContentTest, LongestAndShortestTitlesAndWords) {
    struct Extremes {
        // The shortest length starts at 99, above any real title, so that the first title replaces
        // it; the longest ones start at 0 for the same reason.
        std::size_t longest_title = 0, shortest_title = 99, longest_word = 0;
        std::set<std::string> longest_titles, shortest_titles, longest_words;
    };
    std::map<std::string, Extremes> found;
    for (const char* lang : {"rus", "eng"}) {
        Extremes& e = found[lang];
        const auto keep = [](std::size_t length, const std::string& text, std::size_t& best,
                             std::set<std::string>& holders, bool longer) {
            // An equal length joins the texts that hold the record, while a better one clears them
            // and starts anew. A worse one falls through both branches.
            if (length == best) {
                holders.insert(text);
            } else if (longer ? length > best : length < best) {
                best = length;
                holders = {text};
            }
        };
        for (const std::string& title : all_titles(lang)) {
            std::size_t letters = 0;
            for (const std::string& word : words(title)) {
                // The length of a title is the sum of its words, without spaces: THREE FROM
                // PROSTOKVASHINO has 5 + 4 + 14 = 23.
                letters += tt::utf8_length(word);
                keep(tt::utf8_length(word), word, e.longest_word, e.longest_words, true);
            }
            keep(letters, title, e.longest_title, e.longest_titles, true);
            keep(letters, title, e.shortest_title, e.shortest_titles, false);
        }
    }
    using Set = std::set<std::string>;
    EXPECT_EQ(found["rus"].longest_title, 26u);
    EXPECT_EQ(found["rus"].longest_titles, Set{"ВОЗВРАЩЕНИЕ БЛУДНОГО ПОПУГАЯ"});
    EXPECT_EQ(found["eng"].longest_title, 23u);
    EXPECT_EQ(found["eng"].longest_titles, Set{"THREE FROM PROSTOKVASHINO"});
    EXPECT_EQ(found["rus"].longest_word, 14u);
    // The set needs parentheses here, since the macro would take the comma between two titles for
    // the end of its argument; sets with one title do without.
    EXPECT_EQ(found["rus"].longest_words, (Set{"БЕСКОНТРОЛЬНЫЕ", "СПРАВЕДЛИВОСТИ"}));
    EXPECT_EQ(found["eng"].longest_word, 14u);
    EXPECT_EQ(found["eng"].longest_words, Set{"PROSTOKVASHINO"});
    EXPECT_EQ(found["rus"].shortest_titles, Set{"ЛУ"});
    EXPECT_EQ(found["eng"].shortest_titles, Set{"UP"});
}

// The location packs list their pictures in the alphabetical order of the Russian titles
// (position k holds the picture of question order[k]); a few packs were built with one or two
// pictures out of that order, which the tables record. Comparing UTF-8 bytes sorts by code
// point: the space before the digits, the digits before А..Я, which without Ё are in
// alphabetical order.
struct OrderCase {
    const char* name;
    int loc;
    std::vector<int> order;
    std::set<int> out_of_order;  // questions whose picture the pack lists elsewhere
};

class RussianOrder : public CatalogueFixture, public testing::WithParamInterface<OrderCase> {};

// Builds two lists of questions, one in the order of the pack and one sorted by Russian title,
// leaves the known exceptions out of both and compares them place by place.
TEST_P(RussianOrder, PackOrderIsTheAlphabeticalOrderOfRussianTitles) {
    const OrderCase& c = GetParam();
    game::LocationCatalogue& loc = location(c.loc);
    // Keeps the list of exceptions short, because each question put there is no longer checked.
    ASSERT_LE(c.out_of_order.size(), 2u);
    std::vector<int> pack;
    for (int question : c.order) {
        // Location 5 lists 51 positions for 50 questions, with 7 in there twice. Dropping the
        // second 7 and the exception 26 leaves 49, which matches the 50 questions less that
        // exception.
        if (!c.out_of_order.contains(question) &&
            std::find(pack.begin(), pack.end(), question) == pack.end()) {
            pack.push_back(question);  // a question listed twice keeps its first place
        }
    }
    std::vector<int> sorted;
    for (int i = 0; i < loc.size(); ++i) {
        if (!c.out_of_order.contains(i)) {
            sorted.push_back(i);
        }
    }
    // Sorts question numbers by their titles. Titles do not repeat within a location, so there are
    // no ties whose order could vary.
    std::ranges::sort(sorted, [&](int a, int b) {
        return loc.title(a, game::Language::Russian) < loc.title(b, game::Language::Russian);
    });
    // Stops at the shorter list so that both indexes stay valid if a table lacks a question.
    for (std::size_t k = 0; k < std::min(pack.size(), sorted.size()); ++k) {
        EXPECT_EQ(pack[k], sorted[k])
            << "position " << k << ": the pack has \""
            << loc.title(pack[k], game::Language::Russian) << "\", the order wants \""
            << loc.title(sorted[k], game::Language::Russian) << "\"";
    }
    // Catches a question missing at the end, which the loop above never reaches. It comes last so
    // that the differing titles are reported first.
    EXPECT_EQ(pack.size(), sorted.size());
}

// Each number is a question and its place in the row is its position in the pack, so location 2
// starts with the picture of question 15 and ends with that of 39. A change to a Russian title can
// move its place in the alphabet and make a row fail. Location 10 has only 30 entries.
INSTANTIATE_TEST_SUITE_P(
    Packs, RussianOrder,
    testing::Values(OrderCase{"location_2",
                              2,
                              {15, 37, 19, 42, 38, 20, 12, 41, 3,  17, 28, 10, 43, 13, 47, 25, 34,
                               14, 0,  35, 26, 6,  48, 29, 8,  23, 30, 36, 46, 44, 32, 40, 9,  21,
                               4,  31, 16, 45, 49, 18, 33, 1,  2,  27, 7,  22, 24, 11, 5,  39},
                              {}},
                    OrderCase{"location_3",
                              3,
                              {16, 7,  22, 30, 35, 4,  14, 46, 37, 12, 32, 33, 45, 47, 21, 2,  36,
                               6,  41, 23, 26, 17, 39, 10, 38, 11, 20, 15, 5,  44, 29, 42, 49, 13,
                               8,  27, 34, 9,  40, 31, 19, 28, 18, 3,  1,  24, 48, 25, 43, 0},
                              {}},
                    OrderCase{"location_4",
                              4,
                              {42, 34, 23, 10, 33, 7,  36, 48, 25, 44, 32, 26, 38, 30, 24, 37, 6,
                               1,  12, 4,  2,  43, 41, 20, 49, 17, 35, 11, 31, 5,  40, 45, 15, 27,
                               28, 46, 39, 47, 14, 29, 3,  9,  0,  21, 8,  18, 19, 22, 16, 13},
                              {}},
                    OrderCase{"location_5_hercules_last",
                              5,
                              {47, 40, 25, 27, 35, 5,  34, 0,  7,  7,  31, 10, 2,  45, 18, 32, 9,
                               41, 14, 37, 12, 22, 24, 6,  43, 39, 42, 46, 23, 8,  15, 1,  17, 16,
                               36, 19, 29, 21, 44, 13, 30, 49, 33, 28, 3,  4,  11, 48, 20, 38, 26},
                              {26}},
                    OrderCase{"location_6_moonbeam_and_mouse_last",
                              6,
                              {23, 17, 43, 9,  19, 5,  39, 26, 22, 1,  6,  28, 2,  4,  35, 14, 21,
                               11, 44, 37, 15, 42, 8,  7,  16, 12, 46, 34, 25, 40, 49, 31, 3,  38,
                               41, 13, 18, 29, 10, 47, 36, 20, 45, 27, 32, 24, 48, 0,  30, 33},
                              {30, 33}},
                    OrderCase{"location_7_prostokvashino_last",
                              7,
                              {8,  27, 4,  31, 35, 42, 43, 10, 29, 44, 5, 33, 38, 16, 19, 15, 34,
                               40, 24, 18, 26, 22, 11, 13, 20, 41, 49, 6, 7,  0,  28, 46, 37, 48,
                               12, 47, 30, 25, 32, 45, 23, 17, 21, 9,  1, 39, 3,  36, 14, 2},
                              {2}},
                    OrderCase{"location_8_three_and_vova",
                              8,
                              {35, 6,  42, 26, 0,  8,  17, 45, 32, 18, 19, 13, 20, 43, 9,  2, 46,
                               38, 16, 47, 7,  22, 23, 15, 5,  12, 49, 24, 27, 30, 41, 33, 3, 29,
                               39, 28, 4,  37, 36, 34, 10, 1,  40, 14, 21, 11, 25, 44, 31, 48},
                              {1, 48}},
                    OrderCase{"location_9",
                              9,
                              {35, 6,  19, 17, 26, 38, 31, 30, 7,  29, 10, 33, 46, 42, 22, 45, 28,
                               48, 34, 49, 40, 21, 37, 47, 14, 25, 4,  0,  44, 12, 43, 32, 24, 9,
                               11, 39, 16, 2,  27, 15, 41, 23, 5,  1,  36, 13, 8,  18, 20, 3},
                              {}},
                    OrderCase{"location_10_kells_last",
                              10,
                              {10, 29, 25, 13, 26, 19, 11, 6, 24, 14, 27, 9,  8, 3,  17,
                               4,  1,  12, 5,  28, 21, 18, 7, 22, 0,  23, 15, 2, 16, 20},
                              {20}}),
    [](const auto& test_case) { return std::string{test_case.param.name}; });

}  // namespace
