// SafeArea fits its panel to the part of the screen that a notch leaves free.
#include "game/screens/SafeArea.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "engine/Engine.hpp"

namespace {

class SafeAreaFit : public testing::Test {
protected:
    // A scene of one full-screen panel carrying SafeArea, on a 1080 x 1920 canvas.
    game::SafeArea& start(std::optional<tt::RectF> safe_area) {
        tt::EngineConfig config;
        config.safe_area = safe_area;
        config.quiet_log = true;
        engine.emplace(config);
        engine->register_scene("Panel", [](tt::Scene& scene) {
            tt::Object& panel = scene.root().add_child("panel");
            panel.rect = tt::RectTransform::stretch(25.0f);  // the scene's own anchors and offsets
            panel.add<game::SafeArea>();
        });
        engine->load_scene("Panel");
        engine->frame(1.0 / 60.0);
        return *engine->find("panel")->get<game::SafeArea>();
    }
    tt::RectTransform& rect() { return engine->find("panel")->rect; }

    std::optional<tt::Engine> engine;
};

TEST_F(SafeAreaFit, WholeScreenWithoutCutOuts) {
    start(std::nullopt);
    EXPECT_EQ(rect().anchor_min, (tt::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(rect().anchor_max, (tt::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(rect().offset_min, (tt::Vec2{0.0f, 0.0f})) << "the panel fills its anchors exactly";
    EXPECT_EQ(rect().offset_max, (tt::Vec2{0.0f, 0.0f}));
}

TEST_F(SafeAreaFit, NotchAndRoundedCornersAreLeftOut) {
    // A notch of 96 px at the top and a home bar of 54 px at the bottom.
    game::SafeArea& safe = start(tt::RectF{0.0f, 96.0f, 1080.0f, 1770.0f});
    EXPECT_FLOAT_EQ(rect().anchor_min.x, 0.0f);
    EXPECT_FLOAT_EQ(rect().anchor_min.y, 96.0f / 1920.0f);
    EXPECT_FLOAT_EQ(rect().anchor_max.x, 1.0f);
    EXPECT_FLOAT_EQ(rect().anchor_max.y, 1866.0f / 1920.0f);
    EXPECT_EQ(safe.lastSafeArea, (tt::RectF{0.0f, 96.0f, 1080.0f, 1770.0f}));
    EXPECT_NEAR(engine->find("panel")->size().y, 1770.0f, 0.01f);
}

TEST_F(SafeAreaFit, SizeChangeWithTheSameSafeAreaDoesNotReapply) {
    start(tt::RectF{0.0f, 96.0f, 1080.0f, 1770.0f});
    rect().offset_min = {10.0f, 10.0f};  // the panel changes size; the device does not
    engine->frame(1.0 / 60.0);
    EXPECT_EQ(rect().offset_min, (tt::Vec2{10.0f, 10.0f})) << "nothing was applied again";
}

TEST_F(SafeAreaFit, SizeChangeWithANewSafeAreaApplies) {
    start(tt::RectF{0.0f, 96.0f, 1080.0f, 1770.0f});
    engine->platform().set_safe_area(
        {54.0f, 0.0f, 972.0f, 1920.0f});  // turned: the notch is at the side
    rect().offset_min = {10.0f, 10.0f};
    engine->frame(1.0 / 60.0);
    EXPECT_FLOAT_EQ(rect().anchor_min.x, 54.0f / 1080.0f);
    EXPECT_FLOAT_EQ(rect().anchor_max.x, 1026.0f / 1080.0f);
    EXPECT_EQ(rect().offset_min, (tt::Vec2{0.0f, 0.0f}));
}

}  // namespace
