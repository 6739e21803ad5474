// The pointer as the engine delivers it: a press reaches the topmost control under the point,
// its release runs the control's action only on that same control, and anything in between (the
// control hidden or destroyed, the pointer moved off) cancels the press.
#include "engine/Engine.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/TextInput.hpp"

namespace {

class EnginePointer : public testing::Test {
protected:
    EnginePointer() {
        engine.register_scene("Test", [this](tt::Scene& scene) {
            tt::Object& root = scene.root();
            play = &control(root, "play", {0, -400});
            button = &play->add<tt::Button>();
            button->on_press = [this] { ++plays; };
            field = &control(root, "name_field", {0, 400}).add<tt::TextInput>();
        });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }

    // A control of 400 x 200 canvas pixels, `offset` from the middle of the canvas.
    static tt::Object& control(tt::Object& parent, std::string name, tt::Vec2 offset) {
        tt::Object& object = parent.add_child(std::move(name));
        object.rect = tt::RectTransform::sized(400, 200);
        object.transform.position = {offset.x, offset.y, 0};
        return object;
    }

    tt::Vec2 centre_of(const tt::Object& object) const { return tt::Engine::tap_point(object); }

    tt::Engine engine{{.quiet_log = true}};
    tt::Object* play = nullptr;
    tt::Button* button = nullptr;
    tt::TextInput* field = nullptr;
    int plays = 0;
};

TEST_F(EnginePointer, APressAndReleaseOnTheControlRunsItsActionOnce) {
    engine.pointer_down(centre_of(*play));
    EXPECT_EQ(plays, 0) << "the action waits for the release";
    engine.pointer_up(centre_of(*play) + tt::Vec2{150, 80});  // still inside
    EXPECT_EQ(plays, 1);
}

TEST_F(EnginePointer, AReleaseOffTheControlCancelsThePress) {
    engine.pointer_down(centre_of(*play));
    engine.pointer_up({540, 960});  // the empty middle of the canvas
    EXPECT_EQ(plays, 0);
    EXPECT_FALSE(button->held()) << "the cancelled press lets go";
    engine.pointer_up(centre_of(*play));
    EXPECT_EQ(plays, 0) << "a release without its press does nothing";
}

TEST_F(EnginePointer, AControlDestroyedBetweenDownAndUpIsNotPressed) {
    engine.pointer_down(centre_of(*play));
    const tt::Vec2 where = centre_of(*play);
    play->destroy_later();
    engine.frame(1.0 / 60.0);
    ASSERT_EQ(engine.find("play"), nullptr);
    engine.pointer_up(where);
    EXPECT_EQ(plays, 0);
}

TEST_F(EnginePointer, AControlHiddenBetweenDownAndUpIsNotPressed) {
    engine.pointer_down(centre_of(*play));
    play->set_active(false);
    engine.pointer_up(centre_of(*play));
    play->set_active(true);
    EXPECT_EQ(plays, 0);
}

TEST_F(EnginePointer, ATextFieldLosesItsFocusWhenAnotherSpotIsPressed) {
    engine.pointer_down(centre_of(field->object()));
    engine.pointer_up(centre_of(field->object()));
    ASSERT_TRUE(field->focused);
    engine.type_text("Ян");
    engine.pointer_down({540, 960});  // nothing there
    engine.pointer_up({540, 960});
    EXPECT_FALSE(field->focused);
    engine.type_text("a");
    EXPECT_EQ(field->text, "Ян") << "typing goes nowhere without a focused field";
}

TEST_F(EnginePointer, ATapPressesOnlyWhatIsTopmostAtTheControlsCentre) {
    tt::Object& cover = control(engine.scene()->root(), "cover", {0, -400});
    cover.add<tt::Button>();
    std::string why;
    EXPECT_FALSE(engine.tap(*play, &why));
    EXPECT_EQ(why, "covered by cover");
    EXPECT_EQ(plays, 0);

    cover.takes_input = false;  // drawn, but taps go through it
    EXPECT_TRUE(engine.tap(*play, &why));
    EXPECT_EQ(plays, 1);
}

TEST_F(EnginePointer, NothingOffTheCanvasCanBePressed) {
    play->transform.position = {0, -1200, 0};
    std::string why;
    EXPECT_FALSE(engine.tap(*play, &why));
    EXPECT_EQ(why, "nothing under the finger at 540,-240");
    EXPECT_EQ(plays, 0);
}

}  // namespace
