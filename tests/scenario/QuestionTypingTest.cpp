// The question screen played with a desktop keyboard: typed letters place pool tiles as taps
// would, Backspace takes back the last placement, Escape leaves by the back control.
#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Utf8.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/QuestionPlayFixture.hpp"

namespace {

using question_play::QuestionPlay;

class QuestionTyping : public QuestionPlay {
protected:
    // Sends one character per frame, like separate key strokes. Splitting by UTF-8 characters
    // keeps a two-byte Cyrillic letter in one piece.
    void type(const std::string& text) {
        for (const std::string& c : tt::utf8_characters(text)) {
            game.engine().type_text(c);
            game.frames(1);
        }
    }
    void press(tt::Key key) {
        game.engine().press_key(key);
        game.frames(1);
    }
    // Looks at each cell instead of stopping at the first empty one, since a take-back can leave a
    // gap in the middle.
    std::size_t placed() {
        std::size_t count = 0;
        for (std::size_t k = 0; k < board().CurrSymbols.size(); ++k) {
            count += in_cell(k) != nullptr ? 1 : 0;
        }
        return count;
    }
};

struct TypedCase {
    const char* name;
    const char* lang;
    int index;  // of location 1
    const char* typed;
};

class TypedTitle : public QuestionTyping, public testing::WithParamInterface<TypedCase> {};

// The typed text may differ from the title in case and still solve it, and its spaces are sent
// too, though they have no cell to fill.
TEST_P(TypedTitle, TypingTheTitleSolvesTheQuestion) {
    const TypedCase& c = GetParam();
    open_question(1, c.index, c.lang);
    type(c.typed);
    EXPECT_TRUE(testing_support::session().win_popup.start) << "typed: " << c.typed;
    EXPECT_EQ(game.store().get_int(game::keys::quest(1)), c.index + 1);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TypedTitle,
    testing::Values(TypedCase{"english_lower_case", "eng", 0, "sponge bob"},
                    TypedCase{"english_capitals", "eng", 38, "KUNG FU PANDA"},
                    TypedCase{"russian_lower_case", "rus", 0, "губка боб"},
                    // Titles write Ё as Е; a player typing ё means the same letter.
                    TypedCase{"russian_yo_typed_for_ye", "rus", 31, "удивитёльный мир гамбола"}),
    [](const auto& row) { return std::string{row.param.name}; });

TEST_F(QuestionTyping, ALetterThatNoPoolTileShowsDoesNothing) {
    open_question(1, 0);
    std::string missing;
    // Decoys can show letters outside the title, so the test searches for one that is absent from
    // this pool; none of the candidates occurs in SPONGE BOB.
    for (const char* letter : {"Q", "X", "Z", "J", "V", "W", "Y"}) {
        if (board().pool_tile_showing(letter) == nullptr) {
            missing = letter;
            break;
        }
    }
    ASSERT_FALSE(missing.empty()) << "every probe letter is in the pool";
    // Of the four characters sent, the absent letter, the # and the 1 must leave the row alone.
    type("s" + missing + "#1");
    EXPECT_EQ(placed(), 1u) << "only the S went in";
    EXPECT_EQ(in_cell(0)->label()->text, "S");
}

TEST_F(QuestionTyping, BackspaceSendsTheLastPlacedTileHome) {
    open_question(1, 0);
    // S, P and O take cells 0, 1 and 2. Once the P is out and the N has its place, the order of
    // placement is S, O, N, so Backspace must empty cell 1 first and cell 2 next, leaving the S.
    type("spo");
    game.wait(0.1);
    AllSymbolsScript* p = in_cell(1);
    tap(*p);  // a tap takes the P out of the middle
    game.wait(0.4);
    type("n");  // the N fills the gap
    ASSERT_EQ(in_cell(1)->label()->text, "N");
    AllSymbolsScript* n = in_cell(1);
    press(tt::Key::Backspace);
    EXPECT_EQ(in_cell(1), nullptr) << "the N was placed last, though the O stands further right";
    EXPECT_EQ(n->state, 0);
    EXPECT_NE(in_cell(2), nullptr);
    game.wait(0.4);
    EXPECT_TRUE(at_home(*n));
    press(tt::Key::Backspace);
    EXPECT_EQ(in_cell(2), nullptr) << "then the O";
    EXPECT_NE(in_cell(0), nullptr);
}

TEST_F(QuestionTyping, KeysReachOnlyWhatAFingerCould) {
    open_question(1, 6);
    type("ninjago");
    ASSERT_TRUE(game.visible("Zatemnenie"));
    // Counted after the solve, so that a tile taken back by Backspace would show as a smaller
    // number.
    const std::size_t before = placed();
    press(tt::Key::Backspace);
    press(tt::Key::Escape);
    EXPECT_EQ(placed(), before) << "the overlay covers the row";
    // Gives a screen change time to happen; if Escape had worked through the overlay, the question
    // screen would be gone by now.
    game.wait(1.0);
    EXPECT_TRUE(game.visible("QuestionsUI")) << "and the back control";
}

TEST_F(QuestionTyping, EscapeLeavesForTheLocationList) {
    game.enter_location(1);
    press(tt::Key::Escape);
    // Each Escape goes back one screen, so the change must be over before the next key is pressed.
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("LocationUI"));
    EXPECT_FALSE(game.visible("QuestionsUI"));
    press(tt::Key::Escape);
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("MenuUI"));
}

}  // namespace
