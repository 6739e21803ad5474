// The platform's reports to the game: never inside the call that asked, always in a later frame.
#include "engine/core/CallbackQueue.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CallbackQueue, RunsACallInALaterFrameNeverTheOneThatPostedIt) {
    tt::CallbackQueue calls;
    // Tells the queue that it is now frame 10 at time 1.0. The call posted next is already due by
    // time, so only the frame number can hold it back.
    calls.run_due(1.0, 10);
    int runs = 0;
    calls.post(0.0, [&runs] { ++runs; });
    calls.run_due(1.0, 10);
    EXPECT_EQ(runs, 0) << "the posting frame";
    calls.run_due(1.02, 11);
    EXPECT_EQ(runs, 1);
    calls.run_due(1.04, 12);
    EXPECT_EQ(runs, 1) << "once";
}

// Due times are 1.0, 0.5 and 1.0. At 0.6 only b is due; at exactly 1.0 both others are, and they
// run as they were posted.
TEST(CallbackQueue, WaitsItsDelayAndKeepsThePostingOrder) {
    tt::CallbackQueue calls;
    std::string order;
    calls.post(1.0, [&order] { order += "a"; });
    calls.post(0.5, [&order] { order += "b"; });
    calls.post(1.0, [&order] { order += "c"; });
    calls.run_due(0.6, 1);
    EXPECT_EQ(order, "b");
    calls.run_due(1.0, 2);
    EXPECT_EQ(order, "bac");
    EXPECT_EQ(calls.pending(), 0u);
}

// Without the wait, a call that posts itself again could keep one run_due() going forever.
TEST(CallbackQueue, ACallPostedByACallWaitsForTheNextFrame) {
    tt::CallbackQueue calls;
    int runs = 0;
    calls.post(0.0, [&calls, &runs] {
        ++runs;
        calls.post(0.0, [&runs] { ++runs; });
    });
    calls.run_due(0.02, 1);
    EXPECT_EQ(runs, 1);
    calls.run_due(0.04, 2);
    EXPECT_EQ(runs, 2);
}

}  // namespace
