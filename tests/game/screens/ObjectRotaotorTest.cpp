// The spinning decoration.
#include "game/screens/ObjectRotaotor.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/Engine.hpp"

namespace {

struct SpinCase {
    const char* name;
    int speed;  // 0: the default the scene leaves
    float degrees_after_two_seconds;
};

class Spin : public testing::TestWithParam<SpinCase> {};

TEST_P(Spin, TurnsBySpeedTimesFrameTime) {
    tt::Engine engine{tt::EngineConfig{.quiet_log = true}};
    const int speed = GetParam().speed;
    engine.register_scene("Rays", [speed](tt::Scene& scene) {
        auto& rotator = scene.root().add_child("rays").add<game::ObjectRotaotor>();
        // Zero leaves the component's own default in place, so a case cannot ask for a speed of
        // zero itself.
        if (speed != 0) {
            rotator._rotationSpeed = speed;
        }
    });
    engine.load_scene("Rays");
    engine.frame(1.0 / 60.0);  // the scene is made in this frame
    // Only the difference is checked, so a turn already made in the first frame does not count.
    const float before = engine.find("rays")->transform.rotation;
    // 120 frames of 1/60 second make two seconds: the default 15 turns 0.25 degrees a frame and 30
    // in all, and -40 gives -80. The tolerance covers the rounding of so many small float steps.
    for (int i = 0; i < 120; ++i) {
        engine.frame(1.0 / 60.0);
    }
    EXPECT_NEAR(engine.find("rays")->transform.rotation - before,
                GetParam().degrees_after_two_seconds, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, Spin,
                         testing::Values(SpinCase{"default_fifteen_a_second", 0, 30.0f},
                                         SpinCase{"set_by_the_scene_backwards", -40, -80.0f}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

}  // namespace
