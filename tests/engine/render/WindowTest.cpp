// Touch and mouse input through the real window, on SDL's display-less driver: a finger taps
// like the mouse, and the mouse copies that SDL makes of a touch do not tap a second time.
#include "engine/render/Window.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"

namespace {

// Opens a 540 x 960 window on a 1080 x 1920 canvas and counts presses of a button over the top
// half. Tests queue SDL events with the helpers, and nothing reaches the engine until
// pump_events() runs.
class WindowInput : public testing::Test {
protected:
    void SetUp() override {
        // SDL reads this when its video part starts, so it has to be set before the window is
        // opened.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        engine.register_scene("Test", [this](tt::Scene& scene) {
            // The top half of the canvas is one button.
            tt::Object& top = scene.root().add_child("top_half");
            top.rect = {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}};
            top.add<tt::Button>().on_press = [this] { ++presses; };
        });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
        std::string why;
        window = tt::Window::open(engine, "Window test", 540, 960, &why);
        if (!window) {
            // Skipping in SetUp() keeps the test body from running, so the tests may use window
            // without a null check.
            GTEST_SKIP() << "no display-less video driver: " << why;
        }
    }

    static void finger(Uint32 type, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.x = x;  // fractions of the window
        event.tfinger.y = y;
        SDL_PushEvent(&event);
    }
    static void mouse(Uint32 type, int x, int y, Uint32 which) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;  // canvas pixels
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    // Declared before the window that is opened on it, so the window is destroyed first.
    tt::Engine engine{{.quiet_log = true}};
    std::unique_ptr<tt::Window> window;
    int presses = 0;
};

TEST_F(WindowInput, AFingerDownAndUpOnAControlPressesIt) {
    finger(SDL_FINGERDOWN, 0.5f, 0.25f);
    finger(SDL_FINGERUP, 0.5f, 0.25f);
    window->pump_events();
    EXPECT_EQ(presses, 1);
}

TEST_F(WindowInput, AFingerLiftedOffTheControlCancelsThePress) {
    finger(SDL_FINGERDOWN, 0.5f, 0.25f);
    // Three quarters down is canvas y 1440, below the button's edge at 960.
    finger(SDL_FINGERUP, 0.5f, 0.75f);
    window->pump_events();
    EXPECT_EQ(presses, 0);
}

TEST_F(WindowInput, TheMouseCopyOfATouchDoesNotTapAgain) {
    // SDL_TOUCH_MOUSEID is how SDL marks mouse events it made from a touch. The point (540, 480)
    // is the middle of the button, so the mark alone can keep it from pressing.
    mouse(SDL_MOUSEBUTTONDOWN, 540, 480, SDL_TOUCH_MOUSEID);
    mouse(SDL_MOUSEBUTTONUP, 540, 480, SDL_TOUCH_MOUSEID);
    window->pump_events();
    EXPECT_EQ(presses, 0);
    mouse(SDL_MOUSEBUTTONDOWN, 540, 480, 0);
    mouse(SDL_MOUSEBUTTONUP, 540, 480, 0);
    window->pump_events();
    EXPECT_EQ(presses, 1) << "a real mouse click taps";
}

// Hears the keyboard as a screen would.
struct Keys : tt::ComponentOf<Keys> {
    std::string heard;
    bool handles_keys() const override { return true; }
    void on_text(std::string_view utf8) override { heard += utf8; }
    // Anything but Escape is written as Back, so a Return passed on by mistake would show up as a
    // second one.
    void on_key(tt::Key key) override { heard += key == tt::Key::Escape ? "<Esc>" : "<Back>"; }
};

TEST_F(WindowInput, TypedTextOfAnyAlphabetAndTheTwoKeysReachTheScreen) {
    auto& keys = engine.scene()->root().add_child("keys").add<Keys>();
    for (const char* typed : {"a", "Ж"}) {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        // Copies within the event's fixed buffer and always ends it with a zero. The Cyrillic
        // letter takes two bytes in UTF-8 and must arrive whole.
        SDL_strlcpy(event.text.text, typed, sizeof(event.text.text));
        SDL_PushEvent(&event);
    }
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_ESCAPE, SDLK_RETURN}) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }
    window->pump_events();
    EXPECT_EQ(keys.heard, "aЖ<Back><Esc>");
}

}  // namespace
