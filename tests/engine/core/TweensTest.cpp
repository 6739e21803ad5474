/*
 * Runs tweens on an object and its text, and checks where the values end, what stops a tween early
 * and that running tweens allocate nothing. The global operator new is replaced by forms that
 * count and then call malloc, with delete forms that call free, so the last test can compare one
 * counter before and after a batch of steps. The other tests step whole engine frames of 1/60 s.
 */
#include "engine/core/Tweens.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"

// Every allocation of this test program is counted, so that a test can tell that a step
// allocates nothing.
namespace {
// Atomic because the replaced operators serve every thread of the program, not only the one that
// runs the tests.
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    ++allocations;
    // malloc(0) may return null, which would look like a failure here, while operator new must
    // return a real pointer even for size 0; hence the one byte.
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
// The library's own nothrow form would come from the sanitizer's allocator and be freed here.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    // The nothrow form reports failure by returning null, so the result of malloc is passed on as
    // it is.
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}

namespace {

class TweensTest : public testing::Test {
protected:
    TweensTest() : engine({.quiet_log = true}) {
        engine.register_scene("Test", [this](tt::Scene& scene) {
            target = &scene.root().add_child("target");
            label = &target->add<tt::Text>("A");
        });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }
    void run(double seconds) {
        // The small slack absorbs rounding in the summed t. For 0.05 s the loop runs at t = 0,
        // 0.0167 and 0.0333 and stops near 0.05, giving 3 frames; without the slack a sum just
        // below 0.05 would add a fourth.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60.0)
            engine.frame(1.0 / 60.0);
    }
    tt::Engine engine;
    tt::Object* target = nullptr;
    tt::Text* label = nullptr;
};

TEST_F(TweensTest, MoveScaleAndColourEndExactlyOnTheirTargets) {
    engine.tweens().move(*target, {120, -40, 0}, 0.15f);
    engine.tweens().scale(*target, {0.6f, 0.7f, 0.6f}, 0.15f, tt::Ease::OutBack);
    engine.tweens().color(*label, {41, 103, 90, 255}, 0.15f);
    run(0.05);
    EXPECT_NE(target->transform.position, (tt::Vec3{120, -40, 0})) << "not there yet";
    // 3 frames have passed and 6 more follow: 9/60 = 0.15 s, the full length of the three tweens.
    // The checks are for exact equality, so the last step has to set the target itself and not a
    // value rounded near it.
    run(0.1);
    EXPECT_EQ(target->transform.position, (tt::Vec3{120, -40, 0}));
    EXPECT_EQ(target->transform.scale, (tt::Vec3{0.6f, 0.7f, 0.6f}));
    EXPECT_EQ(label->color, (tt::Color{41, 103, 90, 255}));
    EXPECT_EQ(engine.tweens().running(), 0u);
}

TEST_F(TweensTest, LaterTweenOnTheSameValueWins) {
    engine.tweens().color(*label, {255, 0, 0, 0}, 0.15f);
    engine.tweens().color(*label, {0, 0, 255, 255}, 0.15f);
    run(0.2);
    EXPECT_EQ(label->color, (tt::Color{0, 0, 255, 255}));
}

TEST_F(TweensTest, ShakeSwingsThenReturnsToRest) {
    // A rest angle other than zero shows that the shake swings around the angle it found and comes
    // back to it, not to 0.
    target->transform.rotation = 5;
    engine.tweens().shake_rotation(*target, 0.5f, 20, 10, 90, true);
    float widest = 0;
    // 30 frames are the whole 0.5 s of the shake, so the last one must leave the object at rest.
    for (int i = 0; i < 30; ++i) {
        engine.frame(1.0 / 60.0);
        widest = std::max(widest, std::fabs(target->transform.rotation - 5));
    }
    EXPECT_GT(widest, 2.0f);
    EXPECT_LE(widest, 20.0f + 1e-3f);
    EXPECT_FLOAT_EQ(target->transform.rotation, 5);
}

TEST_F(TweensTest, DestroyingTheTargetStopsItsTweens) {
    engine.tweens().move(*target, {500, 0, 0}, 1.0f);
    target->destroy_later();
    engine.frame(1.0 / 60.0);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.tweens().running(), 0u);
}

// A tween whose step kills the tweens of its own object and of another (a popup closing
// itself, say) ends them there; the tweens after it in the list still run, once each.
TEST_F(TweensTest, ATweenMayKillTweensFromItsOwnStep) {
    tt::Object& other = engine.scene()->root().add_child("other");
    int other_steps = 0;
    int later_steps = 0;
    // This tween is started first and so steps first in a frame. It kills its own object's tweens,
    // including itself and the move added below, and the one on the other object.
    engine.tweens().custom(*target, 1.0f, tt::Ease::Linear, [&](float) {
        engine.tweens().kill(*target);
        engine.tweens().kill(other);
    });
    engine.tweens().custom(other, 1.0f, tt::Ease::Linear, [&](float) { ++other_steps; });
    // The parent of the label's object is the scene root, an object that neither kill names, so
    // this is the tween left running at the end.
    engine.tweens().custom(*label->object().parent(), 1.0f, tt::Ease::Linear,
                           [&](float) { ++later_steps; });
    engine.tweens().move(*target, {10, 0, 0}, 1.0f);
    run(0.05);
    EXPECT_EQ(other_steps, 0) << "killed before its turn in the same frame";
    EXPECT_EQ(later_steps, 3) << "one step a frame for the tween that was not killed";
    EXPECT_EQ(engine.tweens().running(), 1u);
    EXPECT_EQ(target->transform.position, (tt::Vec3{0, 0, 0})) << "its move died with it";
}

}  // namespace

namespace {

TEST_F(TweensTest, RunningTweensAllocateNothing) {
    engine.tweens().move(*target, {120, -40, 0}, 1.0f);
    engine.tweens().scale(*target, {0.6f, 0.7f, 0.6f}, 1.0f, tt::Ease::OutBack);
    engine.tweens().color(*label, {41, 103, 90, 255}, 1.0f);
    engine.tweens().shake_rotation(*target, 1.0f, 20.0f);
    // One step is taken before counting starts, so anything set up on the first step is left out
    // of the count. The test calls advance() directly to keep the rest of an engine frame out of
    // it too.
    engine.tweens().advance(1.0 / 60.0);
    const long before = allocations;
    // 31 steps in all are 0.52 s of the 1 s tweens, so all four are still running and each counted
    // step does real work.
    for (int frame = 0; frame < 30; ++frame) {
        engine.tweens().advance(1.0 / 60.0);
    }
    EXPECT_EQ(allocations - before, 0) << "a frame of running tweens allocated";
    EXPECT_EQ(engine.tweens().running(), 4u);
}

}  // namespace
