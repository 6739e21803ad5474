// The drifting background circle.
#include "game/screens/Circle_Back.hpp"

#include <gtest/gtest.h>

#include "engine/Engine.hpp"

namespace {

constexpr double frame = 1.0 / 60.0;

// A scene with one circle on a panel that can be hidden, as the menu's bubbles are.
class CircleBack : public testing::Test {
protected:
    void SetUp() override {
        engine.register_scene("Bubbles", [](tt::Scene& scene) {
            scene.root().add_child("panel").add_child("circle").add<game::Circle_Back>();
        });
        engine.load_scene("Bubbles");
        engine.frame(frame);  // the circle is made in this frame
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.frame(frame);
        }
    }

    tt::Engine engine{tt::EngineConfig{.quiet_log = true}};
};

TEST_F(CircleBack, DriftsLeftAndDownThenGoesAfterTenSeconds) {
    frames(599);
    tt::Object* circle = engine.find("circle");
    ASSERT_NE(circle, nullptr) << "still there just before ten seconds";
    EXPECT_NEAR(circle->transform.position.x, -13.0f, 1e-3f) << "1.3 units a second to the left";
    EXPECT_NEAR(circle->transform.position.y, 7.5f, 1e-3f)
        << "0.75 units a second down (y points down)";
    frames(1);
    EXPECT_EQ(engine.find("circle"), nullptr) << "gone ten seconds after it was made";
}

TEST_F(CircleBack, ACircleWhoseTimeRanOutWhileHiddenIsNotShownAgain) {
    tt::Object& panel = *engine.find("panel");
    panel.set_active(false);  // the player left the menu
    frames(660);
    tt::Object* circle = engine.find("circle");
    ASSERT_NE(circle, nullptr);
    panel.set_active(true);  // back on the menu, in the middle of a frame's routines
    EXPECT_TRUE(circle->destroy_pending()) << "gone before the frame that shows the panel ends";
}

}  // namespace
