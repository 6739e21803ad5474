// The drifting background circle.
#include "game/screens/Circle_Back.hpp"

#include <gtest/gtest.h>

#include "engine/Engine.hpp"

namespace {

TEST(Circle_Back, DriftsLeftAndDownThenGoesAfterTenSeconds) {
    tt::EngineConfig config;
    config.quiet_log = true;
    tt::Engine engine(config);
    engine.register_scene("Bubbles", [](tt::Scene& scene) {
        scene.root().add_child("circle").add<game::Circle_Back>();
    });
    engine.load_scene("Bubbles");
    engine.frame(1.0 / 60.0);  // the circle is made in this frame
    for (int i = 1; i < 600; ++i) {
        engine.frame(1.0 / 60.0);
    }
    tt::Object* circle = engine.find("circle");
    ASSERT_NE(circle, nullptr) << "still there just before ten seconds";
    EXPECT_NEAR(circle->transform.position.x, -13.0f, 1e-3f) << "1.3 units a second to the left";
    EXPECT_NEAR(circle->transform.position.y, 7.5f, 1e-3f)
        << "0.75 units a second down (y points down)";
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.find("circle"), nullptr) << "gone ten seconds after it was made";
}

}  // namespace
