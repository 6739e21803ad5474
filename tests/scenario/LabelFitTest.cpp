// Every label a player sees fits its box, in both languages: a line may shrink a little to fit
// its width, but not to a size no one reads, and no label spills out of its box's height.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/SdlPtr.hpp"
#include "engine/render/FontCache.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/play/GameScreen.hpp"
#include "game/state/Texts.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::GameHarness;

// Below this the shrunk line reads much smaller than the labels around it.
constexpr float smallest_shrink = 0.7f;
constexpr float slack = 2.0f;  // canvas pixels of rounding

// Size in canvas pixels. It stays zero when nothing could be measured, and a zero size fits every
// box.
struct Extent {
    float w = 0, h = 0;
};

Extent measure(tt::FontCache& fonts, const tt::Text& text, float box_width) {
    // Fonts are opened in whole sizes, so the label's size is rounded before it is measured.
    TTF_Font* font = fonts.at(static_cast<int>(std::lround(text.font_size)));
    if (font == nullptr) {
        return {};
    }
    // TTF_SizeUTF8 measures a single line only, so text that wraps or holds a line break is
    // rendered and the size of its surface is taken.
    if (text.wrap || text.text.find('\n') != std::string::npos) {
        // To SDL_ttf a wrap width of 0 means breaking at line breaks only. The floor of 1 keeps a
        // wrapped label in an empty box from being read that way, and keeps a negative width out
        // of the unsigned type.
        const auto wrap = text.wrap ? static_cast<Uint32>(std::max(box_width, 1.0f)) : 0;
        tt::SdlPtr<SDL_Surface> lines(
            TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), {255, 255, 255, 255}, wrap));
        return lines ? Extent{static_cast<float>(lines->w), static_cast<float>(lines->h)}
                     : Extent{};
    }
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// A wrapped label breaks a word wider than its box in the middle.
float widest_word(tt::FontCache& fonts, const tt::Text& text) {
    TTF_Font* font = fonts.at(static_cast<int>(std::lround(text.font_size)));
    float widest = 0;
    std::istringstream words(text.text);
    // The null check sits in the loop condition, so without a font the result is 0. Reading with
    // >> splits at spaces and line breaks alike.
    for (std::string word; font != nullptr && words >> word;) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, word.c_str(), &w, &h);
        widest = std::max(widest, static_cast<float>(w));
    }
    return widest;
}

// What is wrong with each shown label of the tree, one line a label.
void find_misfits(tt::FontCache& fonts, const tt::Object& object, std::vector<std::string>& out) {
    // Leaves out the whole subtree, as children of an inactive object are not shown either.
    if (!object.active_self()) {
        return;
    }
    const auto* text = object.get<tt::Text>();
    // An empty or fully transparent label is passed over, but its children are still visited
    // below.
    if (text != nullptr && !text->text.empty() && text->color.a > 0) {
        const tt::RectF box = object.world_bounds();
        const Extent size = measure(fonts, *text, box.w);
        const float scale = text->shrink_to_fit && size.w > box.w ? box.w / size.w : 1.0f;
        const std::string where = object.name + " \"" + text->text + "\"";
        if (scale < smallest_shrink) {
            out.push_back(where + " shrinks to " + std::to_string(std::lround(scale * 100)) +
                          "% to fit its width");
        } else if (size.w * scale > box.w + slack) {
            out.push_back(where + " is wider than its box");
        }
        // Checked apart from the width above, because a wrapped block can stay within its box only
        // by cutting a long word in two.
        if (const float word = widest_word(fonts, *text); text->wrap && word > box.w + slack) {
            out.push_back(where + " breaks a word " + std::to_string(std::lround(word)) +
                          " wide in a box of " + std::to_string(std::lround(box.w)));
        }
        // Shrinking acts on both directions, so the height is scaled too: 40 high at 0.75 counts
        // as 30.
        if (size.h * scale > box.h + slack) {
            out.push_back(where + " is " + std::to_string(std::lround(size.h * scale)) +
                          " high in a box of " + std::to_string(std::lround(box.h)));
        }
    }
    for (const auto& child : object.children()) {
        find_misfits(fonts, *child, out);
    }
}

// One stop on the tour. Each stop starts from the state the one before it left, so moving or
// removing a stop means adjusting its neighbours.
struct Visit {
    const char* screen;
    std::function<void(GameHarness&)> go;  // from where the previous visit left
};

void open_popup(GameHarness& game, const char* control) {
    game.tap(control);
    // Lets the popup open before its labels are measured or its controls tapped.
    game.wait(0.6);
}

void close_popup(GameHarness& game, const char* control) {
    game.tap(control);
    // A popup takes longer to close than to open; the next control is tapped only after it has
    // gone.
    game.wait(0.8);
}

// The screens and popups in the order a player meets them.
const std::vector<Visit> visits = {
    {"menu", [](GameHarness&) {}},
    {"message",
     [](GameHarness& g) {
         g.tap("GiveReward");
         g.wait(4.0);
         g.tap("GiveReward");  // taken today: the longest of the messages
         EXPECT_TRUE(g.visible("toast"));
     }},
    {"settings",
     [](GameHarness& g) {
         g.wait(1.6);
         open_popup(g, "settings_button");
     }},
    {"daily challenge",
     [](GameHarness& g) {
         close_popup(g, "settings_close");
         open_popup(g, "dayly_button");
     }},
    {"information",
     [](GameHarness& g) {
         close_popup(g, "daily_close");
         open_popup(g, "info_button");
     }},
    {"payout",
     [](GameHarness& g) {
         close_popup(g, "info_close");
         open_popup(g, "OpenPayout");
     }},
    {"payment services", [](GameHarness& g) { open_popup(g, "OpenWithdraw"); }},
    {"e-mail", [](GameHarness& g) { open_popup(g, "SelectMethodofPayment_1"); }},
    {"withdrawal form",
     [](GameHarness& g) {
         // The form is closed while the address is stored, then opened again so that it comes up
         // with the address in place.
         close_popup(g, "CloseWithdraw");
         g.store().set_int("emailadded", 1);
         g.store().set_string("email", "player@example.com");
         open_popup(g, "OpenWithdraw");
         g.tap("WithDrawAmount");  // no amount: the form says what it needs
         EXPECT_NE(g.text("withdrawErrorText"), "");
     }},
    {"unpayable address",
     [](GameHarness& g) {
         g.store().set_string("email", "player");
         // A large balance and an amount are supplied so that the message is about the address,
         // now without its @, and not about a missing amount.
         testing_support::session().wallet.settle(30000.0f);
         g.component<tt::TextInput>("withdrawamount").text = "20";
         g.tap("WithDrawAmount");
         EXPECT_NE(g.text("withdrawErrorText"), "");
     }},
    // The longest line the form gives, as it shows when the progress cannot be saved.
    {"progress not saved",
     [](GameHarness& g) {
         g.component<tt::Text>("withdrawErrorText").text =
             std::string(game::text(game::TextKey::cannot_save));
     }},
    {"notice",
     [](GameHarness& g) {
         // No later stop lifts this override, so the rest of the tour runs with it.
         g.engine().platform().set_network_override(0);
         open_popup(g, "WithDrawAmount");
         EXPECT_TRUE(g.visible("NotificationScreen"));
     }},
    {"location list",
     [](GameHarness& g) {
         // The three popups were opened one over another and are closed from the top down.
         close_popup(g, "CloseNotification");
         close_popup(g, "CloseWithdraw");
         close_popup(g, "ClosePayout");
         g.tap("go_location_screen");
         g.wait_for_screen();
     }},
    {"download", [](GameHarness& g) { open_popup(g, "Button_Loc2"); }},
    {"question screen",
     [](GameHarness& g) {
         close_popup(g, "download_close");
         g.tap("Button_Loc1");
         g.wait_for_screen();
     }},
    {"first hint", [](GameHarness& g) { open_popup(g, "But_1Podskazka"); }},
    {"second hint",
     [](GameHarness& g) {
         close_popup(g, "But_1PodskazkaOff");
         open_popup(g, "But_2Podskazka");
     }},
    {"third hint",
     [](GameHarness& g) {
         close_popup(g, "But_2PodskazkaOff");
         open_popup(g, "But_3Podskazka");
     }},
    {"solved question",
     [](GameHarness& g) {
         close_popup(g, "But_3PodskazkaOff");
         g.tap("RewardSkip");  // the demo video plays to its end
         g.wait(6);
         EXPECT_TRUE(g.visible("WinPopUpPanel"));
     }},
    {"quick play",
     [](GameHarness& g) {
         // OK has to come first: while the solved popup waits, the back button does not leave the
         // question.
         g.tap("OK_Button");
         g.wait(1);
         g.tap("BackQuestButton");
         g.wait_for_screen();
         g.tap("LocationsButtons");
         g.wait_for_screen();
         open_popup(g, "StartGame");
     }},
    {"quick play over",
     [](GameHarness& g) {
         // Emptying the list ends the round at once, without playing it; the frame after it lets
         // the screen notice.
         g.component<game::GameScreen>("GameScreen").currCartoons.clear();  // the round is over
         g.frames(1);
         EXPECT_TRUE(g.visible("quick_play_again"));
     }},
};

class LabelFit : public testing::TestWithParam<const char*> {};

TEST_P(LabelFit, EveryShownLabelFitsItsBox) {
    // One game serves the whole tour, so each language gets a single run from a fresh start
    // through every stop.
    GameHarness game;
    game.start();
    game.tap(std::string("StartChangeLang_") + GetParam());
    // Uses the game's own font file, so the sizes measured are those of the font the player sees.
    tt::FontCache fonts(game.engine().resources().font_file());
    // Must stop the test: without a font every label measures zero and would seem to fit.
    ASSERT_EQ(fonts.error(), "");
    for (const Visit& visit : visits) {
        visit.go(game);
        std::vector<std::string> misfits;
        find_misfits(fonts, game.engine().scene()->root(), misfits);
        for (const std::string& misfit : misfits) {
            // Records the failure and carries on, so that a single run lists the misfits of every
            // screen.
            ADD_FAILURE() << visit.screen << ": " << misfit;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelFit, testing::Values("eng", "rus"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
