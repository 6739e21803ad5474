/*
 * Steps an engine at 60 frames a second to check when routines resume and when they end. A small
 * component appends a word to a shared log at the points its routines reach, and the tests compare
 * that log after a known number of frames. The fixture builds the scene and runs one frame first,
 * so a test counts its own frames from there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.hpp"

namespace {

struct Recorder : tt::ComponentOf<Recorder> {
    std::vector<std::string>* log = nullptr;

    // The name is taken by value, so the coroutine keeps its own copy and can still log it when it
    // resumes frames later.
    tt::Routine waits(std::string name, double seconds) {
        co_await tt::wait(seconds);
        log->push_back(name);
    }
    tt::Routine twice(std::string name) {
        log->push_back(name + ":begin");
        co_await tt::next_frame();
        log->push_back(name + ":frame");
        co_await tt::wait(0.1);
        log->push_back(name + ":end");
    }
};

class RoutineSchedulerTest : public testing::Test {
protected:
    RoutineSchedulerTest() : engine({.quiet_log = true}) {
        engine.register_scene("Test", [this](tt::Scene& scene) {
            recorder = &scene.root().add_child("holder").add<Recorder>();
            recorder->log = &log;
        });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            engine.frame(1.0 / 60.0);
    }

    tt::Engine engine;
    Recorder* recorder = nullptr;
    std::vector<std::string> log;
};

TEST_F(RoutineSchedulerTest, WaitsEndingTogetherResumeInStartOrder) {
    recorder->start_routine(recorder->waits("first", 0.15));
    recorder->start_routine(recorder->waits("second", 0.15));
    // Eight frames make 8/60 = 0.133 s, short of the wait; the ninth brings it to 0.15 s and both
    // routines resume in that one frame.
    frames(8);
    EXPECT_TRUE(log.empty()) << "a 0.15 s wait must not end before the ninth frame";
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineSchedulerTest, RunsToFirstWaitAtOnceAndZeroWaitResumesNextFrame) {
    recorder->start_routine(recorder->twice("r"));
    EXPECT_EQ(log, (std::vector<std::string>{"r:begin"}));
    frames(1);
    EXPECT_EQ(log.back(), "r:frame");
    // Six more frames make the 0.1 s wait, which begins in the frame that logged ":frame".
    frames(6);
    EXPECT_EQ(log.back(), "r:end");
}

TEST_F(RoutineSchedulerTest, DeactivatingTheOwnerEndsItsRoutines) {
    recorder->start_routine(recorder->waits("never", 0.1));
    // No frame runs between the two calls, so activating the object again must not revive a
    // routine that its deactivation ended.
    recorder->object().set_active(false);
    recorder->object().set_active(true);
    frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.routines().running(), 0u);
}

TEST_F(RoutineSchedulerTest, DestroyingTheOwnerEndsItsRoutines) {
    recorder->start_routine(recorder->waits("never", 0.1));
    recorder->object().destroy_later();
    // 20 frames are 0.33 s, well past the 0.1 s wait, so a routine that had survived would have
    // logged by now.
    frames(20);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(engine.routines().running(), 0u);
}

}  // namespace
