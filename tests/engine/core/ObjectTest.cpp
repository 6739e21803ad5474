/*
 * Checks the life of scene objects in a running engine: the order of their hooks, lookup, cloning,
 * delayed destruction, positions and survival across scenes. Each test builds its scene through
 * load(), which also runs the first frame, and keeps plain pointers to objects it inspects later.
 * Hook order is read from one log shared by all recording components.
 */
#include "engine/core/Object.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/ui/Row.hpp"

namespace {

// Records the order in which its hooks ran, across every instance.
struct Hooks : tt::ComponentOf<Hooks> {
    // Must be set before awake runs, since the hooks use it unchecked. A clone's hooks write to
    // the same log under the same id, so copies carry both fields over.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void awake() override { log->push_back(id + ".awake"); }
    void start() override { log->push_back(id + ".start"); }
    void update() override { log->push_back(id + ".update"); }
    void on_enable() override { log->push_back(id + ".enable"); }
};

class ObjectTest : public testing::Test {
protected:
    ObjectTest() : engine({.quiet_log = true}) {}

    // On return the new objects have been through awake, start and their first update, so a test
    // sees a running scene.
    void load(std::function<void(tt::Scene&)> build) {
        engine.register_scene("Test", std::move(build));
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }
    // Filling in the fields after add() works because awake does not run inside it while a scene
    // is being built.
    Hooks& hooks(tt::Object& object, std::string id) {
        auto& h = object.add<Hooks>();
        h.log = &log;
        h.id = std::move(id);
        return h;
    }

    // The log is declared after the engine and so destroyed before it; a hook that runs while the
    // engine is torn down must not write to it.
    tt::Engine engine;
    std::vector<std::string> log;
};

// Hooks run phase by phase over the whole scene, not object by object, so a start may rely on
// every other object's awake being done.
TEST_F(ObjectTest, EveryAwakeRunsBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    load([this](tt::Scene& scene) {
        hooks(scene.root().add_child("a"), "a");
        hooks(scene.root().add_child("b"), "b");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "b.awake", "a.enable", "b.enable",
                                             "a.start", "b.start", "a.update", "b.update"}));
}

// An object under an inactive parent gets awake but nothing more. Switching the parent on runs the
// child's enable hook at once, without waiting for a frame, while start and update come with the
// next frame.
TEST_F(ObjectTest, ActivationHookRunsEachTimeAndInactiveObjectsNeitherStartNorUpdate) {
    tt::Object* holder = nullptr;
    load([&](tt::Scene& scene) {
        holder = &scene.root().add_child("holder");
        holder->set_active(false);
        hooks(holder->add_child("child"), "c");
    });
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake"}));
    holder->set_active(true);
    holder->set_active(false);
    holder->set_active(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable", "c.enable"}));
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(log.back(), "c.update");
}

// The cell lies two levels below the panel, so the searches must go deeper than direct children. A
// name that is not found gives null.
TEST_F(ObjectTest, FindsByNameTagAndType) {
    load([](tt::Scene& scene) {
        auto& panel = scene.root().add_child("panel");
        auto& deep = panel.add_child("row").add_child("cell");
        deep.tag = "Cell";
        deep.add<tt::Row>();
    });
    tt::Object* cell = engine.find("cell");
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(engine.scene()->root().find_with_tag("Cell"), cell);
    EXPECT_EQ(engine.find("panel")->get_in_children<tt::Row>(), cell->get<tt::Row>());
    EXPECT_EQ(engine.find("missing"), nullptr);
}

TEST_F(ObjectTest, CloneBecomesLastChildAndTakesTheRowsLayout) {
    tt::Object* row_object = nullptr;
    tt::Object* templ = nullptr;
    load([&](tt::Scene& scene) {
        row_object = &scene.root().add_child("row");
        row_object->rect = tt::RectTransform::sized(600, 100);
        row_object->add<tt::Row>().spacing = 10;
        templ = &scene.root().add_child("template");
        templ->rect = tt::RectTransform::sized(100, 100);
        templ->transform.position = {300, 700, 0};
        hooks(*templ, "t");
    });
    // Drops the template's own entries, leaving those of the copies, whose awake and enable run
    // inside clone_into().
    log.clear();
    tt::Object& first = templ->clone_into(*row_object);
    tt::Object& second = templ->clone_into(*row_object);
    EXPECT_EQ(log, (std::vector<std::string>{"t.awake", "t.enable", "t.awake", "t.enable"}));
    EXPECT_EQ(row_object->children().back().get(), &second) << "each copy goes last";
    engine.frame(1.0 / 60.0);
    // Two 100 px cells 10 px apart, centred on the row: the template's own position is gone.
    EXPECT_FLOAT_EQ(first.world_position().x, 540 - 55);
    EXPECT_FLOAT_EQ(second.world_position().x, 540 + 55);
    EXPECT_FLOAT_EQ(second.world_position().y, 960);
}

// Code later in the same frame can still use the object; afterwards a Ref tests false, while the
// plain pointer must no longer be followed.
TEST_F(ObjectTest, DestroyLaterWaitsForTheEndOfTheFrameAndNullsReferences) {
    tt::Object* victim = nullptr;
    load([&](tt::Scene& scene) { victim = &scene.root().add_child("victim"); });
    tt::Ref<tt::Object> ref(victim);
    victim->destroy_later();
    EXPECT_TRUE(ref) << "still there until the frame ends";
    engine.frame(1.0 / 60.0);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.find("victim"), nullptr);
}

TEST_F(ObjectTest, WorldPositionRoundTripsThroughScaledParents) {
    tt::Object* child = nullptr;
    load([&](tt::Scene& scene) {
        auto& parent = scene.root().add_child("parent");
        parent.rect = tt::RectTransform::sized(400, 400);
        parent.transform.position = {100, -50, 0};
        parent.transform.scale = {2, 2, 1};
        child = &parent.add_child("child");
    });
    child->set_world_position({700, 800, 0});
    EXPECT_NEAR(child->world_position().x, 700, 1e-3);
    EXPECT_NEAR(child->world_position().y, 800, 1e-3);
    // The parent's centre is at 540 + 100 = 640 and its scale is 2, so 60 px in the world are 30
    // in the child's own units.
    EXPECT_NEAR(child->transform.position.x, (700 - 640) / 2.0, 1e-3);
}

// The second scene's builder makes no "ads", so finding it there means the first scene's object
// was carried over.
TEST_F(ObjectTest, ObjectsKeptAcrossScenesSurviveALoad) {
    load([](tt::Scene& scene) { scene.root().add_child("ads"); });
    engine.keep_across_scenes(*engine.find("ads"));
    engine.register_scene("Other", [](tt::Scene& scene) { scene.root().add_child("other"); });
    engine.load_scene("Other");
    engine.frame(1.0 / 60.0);
    EXPECT_NE(engine.find("ads"), nullptr);
    EXPECT_NE(engine.find("other"), nullptr);
}

}  // namespace
