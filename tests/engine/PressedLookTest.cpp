// Which control looks pressed: the one under a held pointer, until the pointer lets go or moves
// off it; a control that acts as the pointer goes down flashes its pressed look briefly instead.
#include <gtest/gtest.h>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"

namespace {

class PressedLook : public testing::Test {
protected:
    // Two controls far enough apart not to overlap: "play" acts on the release, "back" as the
    // pointer goes down. Their actions are empty because only the look is checked, by comparing
    // the engine's answer with the pointers kept here.
    PressedLook() {
        engine.register_scene("Test", [this](tt::Scene& scene) {
            play = control(scene.root(), "play", -400);
            play->add<tt::Button>().on_press = [] {};
            back = control(scene.root(), "back", 400);
            auto& on_down = back->add<tt::Button>();
            on_down.press_on_down = true;
            on_down.on_press = [] {};
        });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }

    static tt::Object* control(tt::Object& parent, std::string name, float y) {
        tt::Object& object = parent.add_child(std::move(name));
        object.rect = tt::RectTransform::sized(400, 200);
        object.transform.position = {0, y, 0};
        return &object;
    }

    tt::Vec2 centre(const tt::Object& object) const { return tt::Engine::tap_point(object); }

    tt::Engine engine{{.quiet_log = true}};
    tt::Object* play = nullptr;
    tt::Object* back = nullptr;
};

TEST_F(PressedLook, LastsWhileThePointerIsHeldOnTheControlAndSpringsBackOnRelease) {
    EXPECT_EQ(engine.shown_pressed(), nullptr);
    engine.pointer_down(centre(*play));
    // Sixty frames of a sixtieth make one second of holding without a move.
    for (int i = 0; i < 60; ++i) {
        engine.frame(1.0 / 60.0);
    }
    EXPECT_EQ(engine.shown_pressed(), play) << "still held a second later";
    engine.pointer_up(centre(*play));
    EXPECT_EQ(engine.shown_pressed(), nullptr);
}

TEST_F(PressedLook, APointerMovedOffShowsTheControlUnpressedUntilItComesBack) {
    engine.pointer_down(centre(*play));
    // The point lies between the two controls. The pointer is still down, so the look must go
    // without a release.
    engine.pointer_move({540, 960});
    EXPECT_EQ(engine.shown_pressed(), nullptr);
    // The control reaches 200 to each side of its centre and 100 up and down, so this point is
    // inside it again.
    engine.pointer_move(centre(*play) + tt::Vec2{100, 50});
    EXPECT_EQ(engine.shown_pressed(), play);
    engine.pointer_move({540, 960});
    engine.pointer_up({540, 960});
    EXPECT_EQ(engine.shown_pressed(), nullptr);
}

TEST_F(PressedLook, AControlThatActsOnTheDownFlashesBrieflyThoughStillHeld) {
    engine.pointer_down(centre(*back));
    // Checked before a frame has run: the flash starts with the press itself.
    EXPECT_EQ(engine.shown_pressed(), back);
    // The cast drops a part of a frame and the added one makes up for it. A flash of 0.125 seconds
    // would be 7.5 frames, so 8 would run, just past its end.
    const int flash_frames = static_cast<int>(tt::Engine::press_flash_seconds * 60) + 1;
    for (int i = 0; i < flash_frames; ++i) {
        engine.frame(1.0 / 60.0);
    }
    EXPECT_EQ(engine.shown_pressed(), nullptr);
    engine.pointer_up(centre(*back));
}

}  // namespace
