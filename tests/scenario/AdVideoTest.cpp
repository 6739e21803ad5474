// Rewarded videos of the demo ad networks in the whole game: what the player sees, and that a
// reward is paid exactly when a video was watched to its end.
#include <gtest/gtest.h>

#include "engine/ads/DemoVideo.hpp"
#include "game/ads/admanager.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;
using testing_support::HarnessOptions;

constexpr double networks_ready = 2.0;  // both demo networks start and load in this time

// The two flags say whether each network has a video to load.
HarnessOptions with_ads(bool first_loads, bool second_loads,
                        tt::ConsentOutcome consent = tt::ConsentOutcome::Granted) {
    HarnessOptions options;
    options.ads = {first_loads, second_loads, consent};
    return options;
}

// Rewards are counted, not just flagged, so a reward paid twice shows up as 2.
class AdVideo : public testing::Test {
protected:
    void start(HarnessOptions options) {
        game = std::make_unique<GameHarness>(options);
        game->start();
        game->wait(networks_ready);
    }
    // The video comes up in the frame after the request, so tests can look for it as soon as this
    // returns.
    void request() {
        game::admanager::instance->ShowRewardedVideAdGeneric([this] { ++rewards; });
        game->frames(1);
    }
    // Null while no video is playing.
    tt::DemoVideo* video_on_show() { return game->engine().ads().demo_screens().video_on_show(); }

    std::unique_ptr<GameHarness> game;
    int rewards = 0;
};

TEST_F(AdVideo, PlaysFiveSecondsOverTheGameAndPaysOnceAtTheEnd) {
    start(with_ads(true, true));
    request();
    ASSERT_TRUE(game->visible("ad_video"));
    EXPECT_EQ(game->text("ad_video_countdown"), "5");
    // The countdown rounds up: with a little under 2.5 seconds left it shows 3. The next 2.6
    // seconds carry the total to 5.1, just past the end, and the last wait would catch a late
    // second payment.
    game->wait(2.5);
    EXPECT_EQ(game->text("ad_video_countdown"), "3");
    EXPECT_EQ(rewards, 0) << "nothing before the end";
    game->wait(2.6);
    EXPECT_FALSE(game->visible("ad_video"));
    EXPECT_EQ(rewards, 1);
    game->wait(networks_ready);
    EXPECT_EQ(rewards, 1) << "paid once";
}

TEST_F(AdVideo, ClosedEarlyPaysNothing) {
    start(with_ads(true, true));
    request();
    game->wait(1.0);
    game->tap("ad_video_close");
    // Two seconds in all, well short of the video's five, so it can only be gone because it was
    // closed.
    game->wait(1.0);
    EXPECT_FALSE(game->visible("ad_video"));
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdVideo, FallsBackToTheSecondNetworkWhenTheFirstHasNoVideo) {
    start(with_ads(false, true));
    request();
    ASSERT_NE(video_on_show(), nullptr);
    EXPECT_EQ(game->text("ad_video_network"), "Second Network · demo");
    // Ends the video as watched to the end without waiting five seconds; false stands for skipped.
    // The reward is looked at after one more frame.
    video_on_show()->finish(true);
    game->frames(1);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdVideo, ARequestNeitherNetworkCanServeShowsNothingAndNeverPays) {
    start(with_ads(false, false));
    request();
    EXPECT_EQ(video_on_show(), nullptr);
    // Leaves time for a late video or payment to appear.
    game->wait(networks_ready);
    EXPECT_FALSE(game->visible("ad_video"));
    EXPECT_EQ(rewards, 0);
}

TEST_F(AdVideo, ASkippedSecondVideoCanBeShownAgainAndPaysOnlyWhenWatched) {
    start(with_ads(false, true));
    request();
    video_on_show()->finish(false);
    game->frames(1);
    // Comes a single frame after the skip, with no wait for loading. Both requests raise the same
    // counter, so 1 at the end also shows that the skipped request did not pay later.
    request();
    ASSERT_NE(video_on_show(), nullptr) << "the skipped video is still loaded";
    video_on_show()->finish(true);
    game->frames(1);
    EXPECT_EQ(rewards, 1);
}

// The consent form of a first start, and what the answer means for the first network.
struct ConsentCase {
    const char* name;
    const char* answer;   // the control pressed
    const char* network;  // whose video a request then plays
};

class ConsentForm : public AdVideo, public testing::WithParamInterface<ConsentCase> {};

// Both networks have a video here, so the answer alone decides which one plays. Declining does not
// stop ads: the request moves on to the second network.
TEST_P(ConsentForm, TheAnswerDecidesWhetherTheFirstNetworkServes) {
    start(with_ads(true, true, tt::ConsentOutcome::Form));
    ASSERT_TRUE(game->visible("consent_form"));
    game->tap(GetParam().answer);
    EXPECT_FALSE(game->visible("consent_form"));
    // The wait inside start() passed while the form was still open, so the networks get their full
    // time again after the answer.
    game->wait(networks_ready);
    request();
    ASSERT_NE(video_on_show(), nullptr);
    EXPECT_EQ(game->text("ad_video_network"), GetParam().network);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentForm,
    testing::Values(ConsentCase{"consent", "consent_accept", "First Network · demo"},
                    ConsentCase{"decline", "consent_decline", "Second Network · demo"}),
    [](const auto& test) { return std::string{test.param.name}; });

}  // namespace
