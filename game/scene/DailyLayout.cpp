/*
 * Builds the gift's opening display and the challenge panel, and hands the built widgets to the
 * two managers that drive them. Each manager is made before its widgets, because the helpers write
 * pointers into it. Both displays start hidden; named actions in the scene context let controls
 * built elsewhere give the gift or open the panel.
 */
#include <array>
#include <string>
#include <utility>

#include "engine/core/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/progress/DailRewardManager.hpp"
#include "game/progress/DailyChallengeManager.hpp"
#include "game/scene/IconPictures.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/PressableLook.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"

// The daily gift's opening and the daily challenge's panel, over every screen. Their controls
// on the menu (the gift box, the challenge button) are the menu's.
namespace game {

namespace {
using widgets::box;

// Both measure along the card's height, to the centre of a row. Row d = 6 is centred at 330 + 6 *
// 160 = 1290 and, being 136 high, ends at 1358, inside the card's 1420. An eighth row would be
// centred at 1450 and needs a taller card.
constexpr float row_top = 330.0f;
constexpr float row_pitch = 160.0f;

// The panel shown while the gift opens: the big box shakes, then the coins burst out of it.
void add_gift_opening(tt::Object& parent, DailRewardManager& gifts) {
    tt::Image& panel = widgets::panel(parent, "coinsDisplayPanel", tt::RectTransform::stretch(),
                                      theme::overlay, 0.0f);
    // The manager gets the object rather than the Image, so that one set_active covers the
    // backdrop, the box, the burst and the amount together.
    tt::Object& shown = panel.object();
    gifts.coinsDisplayPanel = &shown;
    gifts.giftBox = &widgets::gift_box(shown, "giftBox", box(0.5f, 0.42f, 420.0f, 420.0f));
    tt::Object& burst = shown.add_child("coinsPs");
    burst.rect = box(0.5f, 0.42f, 10.0f, 10.0f);
    gifts.coinsPs = &burst.add<tt::ParticleEffect>();
    gifts.coinsPs->burst = 70;
    gifts.coinsPs->palette = {theme::accent, theme::accent_dark, theme::light_text};
    gifts.rewardCoinsText = &widgets::label(
        shown, "rewardCoinsText", "", box(0.5f, 0.62f, 800.0f, 200.0f), 150.0f, theme::accent);
    gifts.rewardCoinsText->shadow = true;
    // The amount has its own switch besides the panel's, so showing the panel does not yet show
    // the amount.
    gifts.rewardCoinsText->object().set_active(false);
    shown.set_active(false);
}

void add_challenge_row(tt::Object& card, DailyChallengeManager& challenge, int d) {
    // d counts from 0 and indexes the manager's tables, while the names and the day label count
    // from 1: d = 0 builds day_row_1. The claim control is the exception and keeps d, as
    // ClaimCoins_0.
    const std::string k = std::to_string(d + 1);
    const auto slot = static_cast<std::size_t>(d);
    const float y = row_top + row_pitch * static_cast<float>(d);
    tt::Image& row = widgets::panel(card, "day_row_" + k, box(0.5f, 0.0f, 880.0f, 136.0f, 0.0f, y),
                                    tt::Color{40, 44, 70, 28}, 40.0f);
    row.raycast_target = false;
    tt::Object& line = row.object();

    widgets::label(line, "day_" + k, Wording{TextKey::day_number, {k}},
                   box(0.0f, 0.5f, 200.0f, 80.0f, 125.0f), theme::body_size, theme::panel_text);

    tt::Object& bar = line.add_child("dayFillImage_" + k);
    bar.rect = box(0.0f, 0.5f, 300.0f, 56.0f, 400.0f);
    auto& fill = bar.add<tt::ProgressBar>();
    fill.background = tt::Color{40, 44, 70, 60};
    fill.fill = theme::positive;
    fill.corner_radius = 28.0f;
    challenge.dayFillImage[slot] = &fill;
    const std::string total = std::to_string(DailyChallengeManager::dayTotalLevels[slot]);
    // The count ends 8 units left of the bar's middle and the total starts at the middle, so the
    // two read as one fraction, and a longer count grows leftwards without moving the total.
    challenge.dayTasksCompletedText[slot] =
        &widgets::label(bar, "dayTasksCompletedText_" + k, "0",
                        {{0.0f, 0.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {-8.0f, 0.0f}},
                        theme::small_size, theme::panel_text);
    challenge.dayTasksCompletedText[slot]->align = tt::Align::Right;
    tt::Text& of = widgets::label(bar, "dayTotalLevels_" + k, "/ " + total,
                                  {{0.5f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
                                  theme::small_size, theme::panel_text);
    of.align = tt::Align::Left;

    widgets::label(line, "coinsAmmount_" + k,
                   "+" + std::to_string(DailyChallengeManager::coinsAmmount[slot]),
                   box(1.0f, 0.5f, 200.0f, 80.0f, -230.0f), theme::body_size, theme::accent_dark);

    // A claim control: a coin to take, dimmed until its task is done, a tick once claimed.
    tt::Object& claim = line.add_child("ClaimCoins_" + std::to_string(d));
    claim.rect = box(1.0f, 0.5f, 112.0f, 112.0f, -75.0f);
    tt::PictureRef coin = icons::coin();
    // The Image takes its copy before coin is moved from below; the other way round, the control
    // could start without its picture.
    claim.add<tt::Image>().picture = coin;
    claim.add<tt::Button>().interactable = false;
    claim.add<PressableLook>().offered = std::move(coin);
    challenge.allClaimedButtons[slot] = &claim;
    // d is captured by value because it ends with this call. The manager is captured by reference,
    // as a component of the popup's root that has to be there for later presses.
    widgets::on_press(claim, [&challenge, d] { challenge.ClaimCoins(d); });
}

void add_challenge_panel(SceneContext& context) {
    widgets::Popup popup = widgets::popup(context.canvas, "daily_challenge", 960.0f, 1420.0f);
    popup.root.set_active(false);
    auto& challenge = popup.root.add<DailyChallengeManager>();
    challenge.claimedSprite = icons::claimed();

    widgets::label(popup.card, "daily_title", TextKey::daily_challenge,
                   box(0.5f, 0.0f, 760.0f, 110.0f, 0.0f, 95.0f), theme::heading_size,
                   theme::panel_text);
    widgets::label(popup.card, "daily_hint", TextKey::daily_challenge_hint,
                   box(0.5f, 0.0f, 860.0f, 110.0f, 0.0f, 200.0f), theme::small_size,
                   theme::panel_text)
        .wrap = true;
    for (int d = 0; d < DailyChallengeManager::days; ++d) {
        add_challenge_row(popup.card, challenge, d);
    }

    tt::Object& close = widgets::close_control(popup.card, "daily_close");
    tt::Object& root = popup.root;
    // root names the Object itself, so this capture stays valid after the local popup is gone.
    widgets::on_press(close, [&root] { widgets::close_popup(root); });
    context.actions.add("DailyChallengeManager.open", [&root] {
        root.set_active(true);
        // The Animator is used unchecked, so widgets::popup has to have put one on the root.
        root.get<tt::Animator>()->set_bool("start", true);
    });
}
}  // namespace

void build_daily(SceneContext& context) {
    tt::Object& gifts = context.canvas.add_child("DailRewardManager");
    gifts.rect = tt::RectTransform::stretch();
    auto& manager = gifts.add<DailRewardManager>();
    add_gift_opening(gifts, manager);
    context.actions.add("DailRewardManager.GiveReward", [&manager] { manager.GiveReward(); });
    add_challenge_panel(context);
}

}  // namespace game
