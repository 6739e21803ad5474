// The ad service: which network plays a requested video, the fallback, and when the reward runs.
#include "game/ads/admanager.hpp"

#include <gtest/gtest.h>

#include "tests/game/ads/AdServiceFixture.hpp"

namespace {

using testing_support::AdServiceTest;
using testing_support::FakeRewardedAd;

// The id the fake's reports carry; a completion under another id pays nothing, as the
// other_placement case shows.
constexpr const char* placement = "Android_Rewarded";

// Starts the service without the consent step, so the first network stays idle until a test calls
// Initialization() itself. The second network is asked to start during start().
class AdManager : public AdServiceTest {
protected:
    void SetUp() override {
        AdServiceTest::SetUp();
        start();
    }

    // The first network starts and answers its first load with an ad.
    std::shared_ptr<FakeRewardedAd> first_ad_loaded() {
        // Three steps: the service asks the network to start, the test reports the start, which
        // makes the service ask for a load, and that load is answered with an ad. No load is left
        // pending, so a later entry in loads is a new one.
        service().Initialization();
        first_network->initializations.back()();
        return first_network->answer_load();
    }
    // The second network starts and loads its rewarded placement.
    void second_video_loaded() {
        // The start report makes the service ask for one load, so second_network->loads is already
        // 1 when a test takes its count.
        second_network->tell([](auto& heard) { heard.on_initialization_complete(); });
        second_network->tell([](auto& heard) { heard.on_ad_loaded(placement); });
    }
    // Reports the end of a show to the service; it does not check that a show was requested.
    void second_video_ends(tt::ShowCompletion state) {
        second_network->tell([state](auto& heard) { heard.on_show_complete(placement, state); });
    }
    // Both flags may be set, in which case the first wins, or neither, in which case a request
    // plays nothing.
    void set_priority(bool first, bool second) {
        service().FirstNetworkPriorityRewarded = first;
        service().SecondNetworkPriorityRewarded = second;
    }

    // Counts how often the reward action has run; tests pass the action below to a request.
    int rewards = 0;
    std::function<void()> reward = [this] { ++rewards; };
};

// The second network starts with the service, but its load must wait for the report that the start
// is complete.
TEST_F(AdManager, StartsTheSecondNetworkWithItsGameIdAndLoadsOnceItHasStarted) {
    ASSERT_EQ(second_network->initialized_with.size(), 1u);
    EXPECT_EQ(second_network->initialized_with[0], service().SecondNetworkGameId);
    EXPECT_TRUE(first_network->initializations.empty()) << "the first waits for the consent step";
    second_network->tell([](auto& heard) { heard.on_initialization_complete(); });
    EXPECT_EQ(second_network->loads, 1);
    EXPECT_TRUE(logged("Loading Ad: Android_Rewarded", tt::LogType::Log));
}

// The copy is marked removed as soon as it is added, yet its object can be found until a frame has
// run. instance is therefore checked both before and after the frame, to show that destroying the
// copy does not clear the first service's pointer.
TEST_F(AdManager, ASecondServiceRemovesItselfAndTheFirstStays) {
    game::admanager* first = game::admanager::instance;
    tt::Object& copy = engine.scene()->root().add_child("admanager_copy");
    auto& second = copy.add<game::admanager>();
    EXPECT_TRUE(second.removed());
    EXPECT_EQ(game::admanager::instance, first);
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(engine.find("admanager_copy"), nullptr) << "the copy is gone";
    EXPECT_EQ(game::admanager::instance, first);
    EXPECT_EQ(second_network->initialized_with.size(), 1u) << "the copy started nothing";
}

TEST_F(AdManager, SurvivesALoadOfAnotherScene) {
    game::admanager* first = game::admanager::instance;
    engine.register_scene("Other", [](tt::Scene&) {});
    engine.load_scene("Other");
    engine.frame(1.0 / 60.0);
    EXPECT_EQ(game::admanager::instance, first);
}

// Asking for the start is not enough: the load follows only when the network reports back. The
// last call shows that Initialization() does nothing once the network has started.
TEST_F(AdManager, StartsTheFirstNetworkOnceAndLoadsWhenItHasStarted) {
    service().Initialization();
    ASSERT_EQ(first_network->initializations.size(), 1u);
    EXPECT_TRUE(first_network->loads.empty());
    first_network->initializations[0]();
    EXPECT_TRUE(service().isInitialized);
    EXPECT_EQ(first_network->loads.size(), 1u);
    service().Initialization();
    EXPECT_EQ(first_network->initializations.size(), 1u) << "started already";
}

// Failing a load takes it off the pending list, so an empty list afterwards means the service has
// not asked again.
TEST_F(AdManager, AFailedFirstLoadIsLoggedAsAnErrorAndNotRetried) {
    service().Initialization();
    first_network->initializations[0]();
    first_network->fail_load();
    EXPECT_TRUE(
        logged("Rewarded ad failed to load an ad with error : [3] No fill.", tt::LogType::Error));
    EXPECT_TRUE(first_network->loads.empty()) << "no retry on a timer";
    EXPECT_EQ(service().rewardedAd, nullptr);
}

// The pending list is empty once the ad is loaded, so the single load found after the close is the
// one for the next ad.
TEST_F(AdManager, AClosedFirstVideoPreloadsTheNextAndDestroysTheOld) {
    auto ad = first_ad_loaded();
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric(reward);
    ad->earn_and_close();
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ad->destroyed);
    EXPECT_EQ(first_network->loads.size(), 1u) << "the next ad is asked for at the close";
    EXPECT_TRUE(logged("Rewarded ad full screen content closed.", tt::LogType::Log));
}

// Which network a request plays, with what each has ready.
struct RouteCase {
    const char* name;
    bool first_priority;
    bool second_priority;
    bool first_ad;       // the first network holds a showable ad
    bool second_loaded;  // the second network reports its placement loaded
    bool first_shows;
    bool second_shows;
    int first_loads;   // loads of the first network the request asked for
    int second_loads;  // likewise for the second
    // A non-empty text must be logged exactly once; an empty one skips the check.
    const char* logged_line;
};

class AdRoute : public AdManager, public testing::WithParamInterface<RouteCase> {};

// Readiness is set up first, then the priorities, and the load counts are taken just before the
// request. The differences afterwards are thus the loads this one request asked for, not those of
// the setup.
TEST_P(AdRoute, PlaysTheRightNetworkAndAsksForTheRightLoads) {
    const RouteCase& c = GetParam();
    std::shared_ptr<FakeRewardedAd> ad;
    if (c.first_ad) {
        ad = first_ad_loaded();
    }
    if (c.second_loaded) {
        second_video_loaded();
    }
    set_priority(c.first_priority, c.second_priority);
    const std::size_t first_loads_before = first_network->loads.size();
    const int second_loads_before = second_network->loads;

    service().ShowRewardedVideAdGeneric(reward);

    EXPECT_EQ(ad != nullptr && ad->shows == 1, c.first_shows);
    EXPECT_EQ(!second_network->shows.empty(), c.second_shows);
    EXPECT_EQ(first_network->loads.size() - first_loads_before,
              static_cast<std::size_t>(c.first_loads));
    EXPECT_EQ(second_network->loads - second_loads_before, c.second_loads);
    if (c.logged_line[0] != '\0') {
        EXPECT_EQ(count_logged(c.logged_line), 1) << c.logged_line;
    }
    // Holds even when nothing plays, including with neither priority set.
    EXPECT_TRUE(service().completeAction) << "every request keeps its action";
    EXPECT_EQ(rewards, 0) << "nothing is paid before a video was watched";
}

// In first_first_falls_back_to_second the first network has no ad, so one is asked for (1) while
// the second, already loaded, plays without a new load (0). With neither ready, the order matters:
// first-first asks both networks for a load (1, 1), second-first asks only the first (1, 0). With
// neither priority set nothing plays or loads, although both networks are ready.
INSTANTIATE_TEST_SUITE_P(
    Requests, AdRoute,
    testing::Values(
        RouteCase{"first_first_with_first_ad", true, false, true, true, true, false, 0, 0, ""},
        RouteCase{"first_first_falls_back_to_second", true, false, false, true, false, true, 1, 0,
                  "Second network rewarded video requested"},
        RouteCase{"first_first_neither_ready", true, false, false, false, false, false, 1, 1,
                  "Rewarded video is not ready at the moment! Please try again later!"},
        RouteCase{"second_first_with_second_video", false, true, true, true, false, true, 0, 0, ""},
        RouteCase{"second_first_falls_back_to_first", false, true, true, false, true, false, 0, 0,
                  ""},
        RouteCase{"second_first_neither_ready", false, true, false, false, false, false, 1, 0,
                  "Rewarded Video ad not loaded"},
        RouteCase{"first_priority_wins_over_second", true, true, false, true, false, true, 1, 0,
                  ""},
        RouteCase{"neither_priority_set", false, false, true, true, false, false, 0, 0, ""}),
    [](const auto& test) { return std::string{test.param.name}; });

TEST_F(AdManager, WithFirstFirstTheFirstPathIsTracedTwiceAsErrors) {
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric(reward);
    EXPECT_EQ(count_logged("Ads Calling"), 2);
    EXPECT_TRUE(logged("Ads Calling", tt::LogType::Error));
}

// Compares the whole log size, so a line of any text or type would fail the test.
TEST_F(AdManager, WithNeitherPriorityARequestLogsNothing) {
    set_priority(false, false);
    const std::size_t before = lines.size();
    service().ShowRewardedVideAdGeneric(reward);
    EXPECT_EQ(lines.size(), before);
}

// Completion clears secondNetworkRewarded and asks for one more load. The action stays stored
// after it has run, which is why a repeated report raises rewards from 1 to 2.
TEST_F(AdManager, ACompletedSecondVideoPaysOnceAndLoadsTheNext) {
    second_video_loaded();
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric(reward);
    const int loads = second_network->loads;
    second_video_ends(tt::ShowCompletion::Completed);
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(service().secondNetworkRewarded);
    EXPECT_EQ(second_network->loads, loads + 1);
    second_video_ends(tt::ShowCompletion::Completed);  // a second report of the same show
    EXPECT_EQ(rewards, 2) << "each completion the network reports pays; this one is a repeat";
}

// A video left early, or a completion of another placement, pays nothing.
struct NoPayCase {
    const char* name;
    const char* placement;
    tt::ShowCompletion state;
};

class SecondVideoWithoutPay : public AdManager, public testing::WithParamInterface<NoPayCase> {};

// The flag must still be true and the load count unchanged, so these reports leave the service as
// it was before them.
TEST_P(SecondVideoWithoutPay, KeepsTheVideoLoadedAndAsksForNoLoad) {
    second_video_loaded();
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric(reward);
    const int loads = second_network->loads;
    const NoPayCase& c = GetParam();
    second_network->tell([&c](auto& heard) { heard.on_show_complete(c.placement, c.state); });
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(service().secondNetworkRewarded);
    EXPECT_EQ(second_network->loads, loads);
}

// The last row reports Completed, so only its placement can be what stops the reward; the other
// two have the right placement and fail on the state.
INSTANTIATE_TEST_SUITE_P(
    Ends, SecondVideoWithoutPay,
    testing::Values(NoPayCase{"skipped", placement, tt::ShowCompletion::Skipped},
                    NoPayCase{"unknown", placement, tt::ShowCompletion::Unknown},
                    NoPayCase{"other_placement", "Interstitial", tt::ShowCompletion::Completed}),
    [](const auto& test) { return std::string{test.param.name}; });

// The ad closes without earning first, so closing alone must not run the action.
TEST_F(AdManager, AFirstVideoClosedEarlyPaysNothing) {
    auto ad = first_ad_loaded();
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric(reward);
    ad->close();
    EXPECT_EQ(rewards, 0);
}

// The second request replaces completeAction while the first video is still showing. The earned
// reward must still run the first request's action, so that action has to stay tied to the show
// and not be looked up in completeAction at the end.
TEST_F(AdManager, TheFirstNetworkPaysTheActionOfItsOwnRequest) {
    auto ad = first_ad_loaded();
    set_priority(true, false);
    int first_request = 0;
    service().ShowRewardedVideAdGeneric([&first_request] { ++first_request; });
    service().ShowRewardedVideAdGeneric(reward);  // finds no showable ad: falls back
    ad->earn_and_close();
    EXPECT_EQ(first_request, 1);
    EXPECT_EQ(rewards, 0);
}

// The inner request replaces completeAction while the outer action is still running, so the
// service must keep the running function alive until it returns. Only the outer action has
// counted: the inner reward waits for a video of its own, hence 1 and not 2.
TEST_F(AdManager, AnActionThatAsksForAnotherVideoIsSafe) {
    second_video_loaded();
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric([this] {
        ++rewards;
        service().ShowRewardedVideAdGeneric(reward);
    });
    second_video_ends(tt::ShowCompletion::Completed);
    EXPECT_EQ(rewards, 1);
}

TEST_F(AdManager, ReportsAfterTheServiceIsGoneReachNobody) {
    service().Initialization();
    second_video_loaded();
    set_priority(true, false);
    service().ShowRewardedVideAdGeneric(reward);
    // Counted after the request, which finds no first ad and asks for a load before falling back.
    // That load is still pending when the service goes.
    const std::size_t loads = first_network->loads.size();
    // Moved under the current scene's root and then destroyed; the frame carries the destruction
    // out.
    tt::Scene::reparent(*engine.find("admanager"), engine.scene()->root());
    engine.find("admanager")->destroy_later();
    engine.frame(1.0 / 60.0);
    ASSERT_EQ(game::admanager::instance, nullptr);

    // Callbacks handed out by the service outlive it in the fakes. Each is now called in turn, and
    // must find the service gone instead of using it: no load may follow the start, and no reward
    // the completion.
    first_network->initializations[0]();  // the first network reports it has started
    second_video_ends(tt::ShowCompletion::Completed);
    EXPECT_EQ(rewards, 0);
    EXPECT_EQ(first_network->loads.size(), loads) << "a started network loads for nobody";
    first_network->answer_load();  // a load asked for before the service went
}

}  // namespace
