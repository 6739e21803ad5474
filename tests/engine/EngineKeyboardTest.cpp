// The keyboard as the engine delivers it: to a focused text field, else to the shown screens.
#include "engine/Engine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextInput.hpp"

namespace {

// Writes down what the keyboard told it.
struct Listener : tt::ComponentOf<Listener> {
    std::vector<std::string> heard;
    bool handles_keys() const override { return true; }
    void on_text(std::string_view utf8) override { heard.emplace_back(utf8); }
    void on_key(tt::Key key) override {
        // Any key but Escape is written down as Backspace, which is enough for the two keys
        // pressed here.
        heard.emplace_back(key == tt::Key::Escape ? "<Escape>" : "<Backspace>");
    }
};

// A shown screen and a hidden one, each listening to the keyboard, a text field on the shown
// one, and a button half covered by a panel drawn after it.
class EngineKeyboardTest : public testing::Test {
protected:
    EngineKeyboardTest() : engine({.quiet_log = true}) {
        // Registered in the constructor's body, after the members below have taken their nullptr
        // defaults, so the pointers the scene stores are not overwritten.
        engine.register_scene("Test", [this](tt::Scene& scene) {
            tt::Object& root = scene.root();
            tt::Object& shown_screen = root.add_child("shown");
            shown = &shown_screen.add<Listener>();
            tt::Object& hidden_screen = root.add_child("hidden");
            hidden = &hidden_screen.add<Listener>();
            // The listener is already in place when its screen is hidden, so a key wrongly sent
            // there would show up in `heard`.
            hidden_screen.set_active(false);
            field = &shown_screen.add_child("field").add<tt::TextInput>();

            tt::Object& button = root.add_child("button");
            button.rect = {{0, 0}, {0, 0}, {0, 0}, {200, 100}};
            button.add<tt::Button>().on_press = [this] { ++presses; };
            cover = &root.add_child("cover");
            // The same rectangle as the button's, on a sibling added later, so the cover is on top
            // at the button's centre.
            cover->rect = {{0, 0}, {0, 0}, {0, 0}, {200, 100}};
            cover->add<tt::Image>();
        });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }

    tt::Engine engine;
    Listener* shown = nullptr;
    Listener* hidden = nullptr;
    tt::TextInput* field = nullptr;
    tt::Object* cover = nullptr;
    int presses = 0;
};

TEST_F(EngineKeyboardTest, KeysReachOnlyTheShownScreens) {
    // The whole string arrives in one call, so it makes one entry in `heard`, not one for each
    // letter.
    engine.type_text("ЖУК");
    engine.press_key(tt::Key::Backspace);
    engine.press_key(tt::Key::Escape);
    EXPECT_EQ(shown->heard, (std::vector<std::string>{"ЖУК", "<Backspace>", "<Escape>"}));
    EXPECT_TRUE(hidden->heard.empty());
    EXPECT_TRUE(field->text.empty()) << "a field that is not focused types nothing";
}

TEST_F(EngineKeyboardTest, AFocusedFieldTakesTheKeysUntilEscapeLeavesIt) {
    field->focused = true;
    engine.type_text("кот");
    // Backspace must remove a letter, not a byte: each of these letters takes two bytes in UTF-8,
    // so the text goes from six bytes to four.
    engine.press_key(tt::Key::Backspace);
    EXPECT_EQ(field->text, "ко");
    // This Escape is used up by leaving the field and does not reach the screen as well. The next
    // text does.
    engine.press_key(tt::Key::Escape);
    EXPECT_FALSE(field->focused);
    EXPECT_TRUE(shown->heard.empty()) << "the screen heard nothing while the field had the keys";
    engine.type_text("a");
    EXPECT_EQ(shown->heard, std::vector<std::string>{"a"});
}

TEST_F(EngineKeyboardTest, TapWithinIgnoresCoverFromItsOwnGroupOnly) {
    tt::Object& button = *engine.find("button");
    // The cover lies outside "shown", so it still blocks the tap.
    EXPECT_FALSE(engine.tap_within(button, *engine.find("shown")));
    EXPECT_EQ(presses, 0);
    // The root holds both the button and the cover, so here the cover is passed over and the press
    // goes through.
    EXPECT_TRUE(engine.tap_within(button, engine.scene()->root()))
        << "the cover is a control of the same group";
    EXPECT_EQ(presses, 1);
}

}  // namespace
