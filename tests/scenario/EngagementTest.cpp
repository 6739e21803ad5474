// The rating prompt after every eighth counted question, and the outside pages it and the
// menu open, played headless.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.hpp"
#include "game/engagement/ChangeCpImage.hpp"
#include "game/engagement/OutsideAddresses.hpp"
#include "game/engagement/RatePopUp.hpp"
#include "game/progress/WinPopUp.hpp"
#include "tests/scenario/RewardFixture.hpp"

namespace {

using game::WinPopUp;
using reward::Reward;

// Drives the rating prompt and the outside links through the Reward fixture's game. A test presets
// the win popup's rate_int just below eight, answers questions, and reads the outcome from the
// prompt's visibility, the stored progolosoval flag and the pages the platform was asked to open.
class Engagement : public Reward {
protected:
    std::string last_opened() {
        const auto& opened = game.engine().platform().opened_urls();
        // back() on an empty list is undefined, so "nothing opened yet" reads as an empty string,
        // which the closing test compares against.
        return opened.empty() ? std::string{} : opened.back();
    }
    int lit_stars() {
        const auto& prompt = game.component<game::RatePopUp>("rate_popUp");
        int lit = 0;
        for (int k = 1; k <= 5; ++k) {
            // A star counts as lit when its picture is the prompt's star_full; the controls are
            // numbered from 1, hence the loop bounds.
            lit +=
                game.component<tt::Image>("ButStar" + std::to_string(k)).picture == prompt.star_full
                    ? 1
                    : 0;
        }
        return lit;
    }
    void solve_and_book() {
        solve();
        ok();
        game.wait(pay_arrives);
    }
};

TEST_F(Engagement, ThePromptComesOnTheEighthCountedQuestion) {
    open_question(1, 0);
    // From 6, the solved question makes seven and shows nothing; the skipped one makes eight and
    // brings the prompt.
    testing_support::session().win_popup.rate_int = 6;
    solve_and_book();
    EXPECT_FALSE(game.visible("rate_popUp")) << "seven";
    skip();
    ok();
    game.frames(1);
    EXPECT_TRUE(game.visible("rate_popUp")) << "a skipped question counts too";
    EXPECT_EQ(lit_stars(), 1);
}

TEST_F(Engagement, ClosedThePromptComesBackEightQuestionsLaterWithOneStarLit) {
    open_question(1, 0);
    testing_support::session().win_popup.rate_int = 7;
    solve_and_book();
    ASSERT_TRUE(game.visible("rate_popUp"));
    game.tap("ButStar5");
    EXPECT_EQ(lit_stars(), 5);
    game.tap("ButClose");
    // Closing starts the count over but leaves progolosoval at 0, so the prompt may return; rating
    // sets it to 1.
    EXPECT_EQ(testing_support::session().win_popup.rate_int, 0);
    EXPECT_EQ(game.store().get_int("progolosoval"), 0);
    game.wait(1.1);
    EXPECT_FALSE(game.visible("rate_popUp"));
    EXPECT_EQ(last_opened(), "") << "closing opens nothing";

    testing_support::session().win_popup.rate_int = 7;
    solve_and_book();
    ASSERT_TRUE(game.visible("rate_popUp"));
    // Five stars were lit when the prompt closed, so a single one here shows that the choice is
    // not carried over.
    EXPECT_EQ(lit_stars(), 1);
}

TEST_F(Engagement, RatingOpensTheStorePageAndEndsThePromptForGood) {
    open_question(1, 0);
    testing_support::session().win_popup.rate_int = 7;
    solve_and_book();
    game.tap("ButStar3");
    game.tap("ButRate");
    EXPECT_EQ(game.store().get_int("progolosoval"), 1);
    EXPECT_EQ(last_opened(), game::outside::store_page());
    game.wait(1.1);
    EXPECT_FALSE(game.visible("rate_popUp"));
    // Eight more questions would bring back a prompt that was merely closed. The count does stand
    // at 8 afterwards, so only the rating keeps the prompt away.
    for (int i = 0; i < 8; ++i) {
        solve_and_book();
    }
    EXPECT_EQ(testing_support::session().win_popup.rate_int, 8);
    EXPECT_FALSE(game.visible("rate_popUp")) << "never again once rated";
}

struct LinkCase {
    const char* name;
    const char* control;
    std::string_view (*address)();
};

class OutsideLink : public Engagement, public testing::WithParamInterface<LinkCase> {};

TEST_P(OutsideLink, OpensItsPage) {
    game.tap(GetParam().control);
    EXPECT_EQ(last_opened(), GetParam().address());
}

INSTANTIATE_TEST_SUITE_P(Menu, OutsideLink,
                         testing::Values(LinkCase{"community", "Join", game::outside::community},
                                         LinkCase{"promoted_game", "CpAd",
                                                  game::outside::promoted_game}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(Engagement, ThePromotedPicturesTakeTurnsAndGoOnWhereTheyStopped) {
    auto& cross = game.component<game::ChangeCpImage>("CpAd");
    // Compares the picture on show with entry k of the component's own list, so the test names no
    // picture files.
    auto shows = [&](std::size_t k) { return cross.MainImage->picture == cross.Images[k]; };
    game.wait(1.9);
    EXPECT_FALSE(shows(0)) << "the scene's picture for the first 2 s";
    game.wait(0.2);
    EXPECT_TRUE(shows(0));
    game.wait(2.0);
    EXPECT_TRUE(shows(1));
    // Hidden for 5 s, more than two turns of 2 s: had the turns gone on, the picture would have
    // moved past entry 1.
    game.object("CpAd").set_active(false);
    game.wait(5.0);
    EXPECT_TRUE(shows(1)) << "no turns while hidden";
    game.object("CpAd").set_active(true);
    game.wait(2.05);
    EXPECT_TRUE(shows(2)) << "the picture that was due, not the first again";
    // Entry 0 follows entry 2, so the turns wrap round after the third picture.
    game.wait(2.0);
    EXPECT_TRUE(shows(0));
}

}  // namespace
