/*
 * Builds the cash-out screens as a hidden object tree and connects their controls to two
 * components, payoutscripts and withdrawscreen, which share one DatabaseHandler. build_payout
 * makes the components and registers their operations as named actions; the add_ functions then
 * create the widgets, bind controls by those names and store widget pointers in the components'
 * fields. Moving between screens is a matter of set_active: the main screen and the withdrawal
 * screen replace each other, and within the latter the service choice and the chosen service's
 * area do the same. The callbacks keep references into the tree, so its objects must outlive them.
 */
#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/payout/DatabaseHandler.hpp"
#include "game/payout/payoutscripts.hpp"
#include "game/payout/withdrawscreen.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/LockedLook.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/SafeArea.hpp"
#include "game/screens/ScreenKeys.hpp"

namespace game {

namespace {
using widgets::box;

// Pops a popup's card in each time the popup is shown.
class PopupOnShow : public tt::ComponentOf<PopupOnShow> {
public:
    void on_enable() override {
        if (auto* animator = object().get<tt::Animator>()) {
            // The flag is lowered before it is raised so that the animator gets a change from
            // false to true even if start was still set from the previous showing.
            animator->set_bool("start", false);
            animator->set_bool("start", true);
        }
    }
};

constexpr tt::Color skrill_purple{130, 36, 110, 255};
constexpr tt::Color payoneer_orange{255, 90, 30, 255};
constexpr tt::Color card_line{214, 224, 250, 255};
constexpr tt::Color caption_colour{120, 130, 160, 255};  // the small words above a value
constexpr tt::Color second_button{90, 140, 255, 255};    // the video and the change of service

// --- the screens' measures, canvas pixels
constexpr float card_width = 960.0f;       // every card, centred
// Leaves 40 pixels free on either side of a 960-pixel card.
constexpr float card_text_width = 880.0f;  // a line across a card
constexpr float wide_button_width = 760.0f;
constexpr float claim_width = 280.0f;  // a star reward's claim and its tick, at the card's right
constexpr float claim_height = 110.0f;
// Measured from the card's right edge to the control's centre: with a width of 280 the control
// reaches from 320 to 40 pixels left of that edge.
constexpr float claim_right = -180.0f;
// The cash-out screen, top to bottom: where each part is centred.
constexpr float balance_card_y = 420.0f;
// Sits in the gap between two cards that are each 420 high: the balance card ends at 630 and the
// rewards card starts at 725, while this 60-pixel line takes 640 to 700.
constexpr float sending_y = 670.0f;
constexpr float rewards_card_y = 935.0f;
constexpr float video_button_y = 1270.0f;
constexpr float withdraw_button_y = 1480.0f;
constexpr float rate_note_y = 1620.0f;
// The withdrawal screen, top to bottom.
constexpr float cash_pill_y = 250.0f;
constexpr float chosen_service_y = 410.0f;
// The choice card is 760 high and so covers 340 to 1100, the same area as the chosen service's
// card and part of the forms. That works because the two groups are shown in turn, not together.
constexpr float service_choice_y = 720.0f;
constexpr float form_y = 1000.0f;  // the e-mail form and the amount form, one at a time

std::string minimum_dollars() {
    return std::to_string(withdrawscreen::minimum_dollars);
}

// A label of the text table in the colour of these screens' cards.
tt::Text& say(tt::Object& parent, std::string name, Wording wording, tt::RectTransform rect,
              float size = theme::body_size, tt::Color color = theme::panel_text) {
    // The wording and the name are moved on, so callers that need a name again must pass a copy or
    // a new string.
    return widgets::label(parent, std::move(name), std::move(wording), rect, size, color);
}

// A white card with a soft blue fade, the look of every group on these screens.
tt::Object& card(tt::Object& parent, std::string name, tt::RectTransform rect) {
    tt::Image& face = widgets::panel(parent, std::move(name), rect, theme::panel.with_alpha(255),
                                     theme::corner, tt::Color{232, 238, 255, 255});
    face.outline = card_line;
    face.outline_width = 4.0f;
    return face.object();
}

// Makes a button with a centred, shadowed caption and returns it without a press handler; the
// caller binds an action or attaches a callback.
tt::Object& labelled_button(tt::Object& parent, std::string name, tt::RectTransform rect,
                            tt::Color fill, Wording wording, float size = theme::heading_size) {
    // The offsets give a height where both vertical anchors are equal, as with box: 150 high gives
    // a corner radius of 75. A stretched rect gives zero or less, so the radius falls back to 55,
    // which is half of claim_height, the height of the stretched claim buttons.
    const float height = rect.offset_max.y - rect.offset_min.y;
    // The name is passed as a copy here because the caption's name is still to be derived from it.
    tt::Object& button =
        widgets::button(parent, name, rect, fill, height > 0.0f ? height / 2 : 55.0f);
    say(button, name + "_t", std::move(wording), tt::RectTransform::stretch(16.0f), size,
        theme::light_text)
        .shadow = true;
    return button;
}

// The screen's title bar: a back control on the left and the title in the middle.
tt::Object& title_bar(tt::Object& screen, std::string back_name, TextKey title) {
    // The control is returned without a press handler, since leaving means something different on
    // each screen: the main screen hides the whole payout tree, the withdrawal screen goes back to
    // the main one.
    tt::Object& back =
        widgets::button(screen, std::move(back_name), box(0.0f, 0.0f, 120.0f, 120.0f, 90.0f, 90.0f),
                        theme::accent, 60.0f);
    widgets::label(back, "back_arrow", "◀", tt::RectTransform::stretch(), 60.0f,
                   theme::on_accent_text);
    // On a desktop Escape leaves as the back control does.
    screen.add<ScreenKeys>().back = &back;
    say(screen, screen.name + "_title", title, box(0.5f, 0.0f, 700.0f, 120.0f, 0.0f, 90.0f),
        theme::title_size, theme::light_text)
        .shadow = true;
    return back;
}

// A text field with its caption above it.
tt::TextInput& field(tt::Object& parent, std::string name, float y, TextKey caption, Wording hint) {
    // All offsets are relative to y, a fraction of the parent's height. On an 800-pixel form, 0.3
    // puts the line at 240, the caption at 145 to 195 and the input at 200 to 310. The next field,
    // at 0.55, has its caption from 345, so the two do not touch.
    say(parent, name + "_caption", caption, {{0, y}, {1, y}, {60.0f, -95.0f}, {-60.0f, -45.0f}},
        theme::small_size, theme::panel_text)
        .align = tt::Align::Left;
    // The name is moved only now, after the caption has taken its own name from it.
    tt::Object& object = parent.add_child(std::move(name));
    object.rect = {{0, y}, {1, y}, {50.0f, -40.0f}, {-50.0f, 70.0f}};
    auto& input = object.add<tt::TextInput>();
    object.add<TranslatedText>(std::move(hint));
    return input;
}

// Starts empty, so nothing is seen until a message is written to it. The half height reaches both
// up and down from y: the default of 35 gives a 70-pixel strip, and 60 gives 120 pixels for a
// message that wraps.
tt::Text& error_line(tt::Object& parent, std::string name, float y, float half_height = 35.0f) {
    tt::Text& text = widgets::label(parent, std::move(name), "",
                                    {{0, y}, {1, y}, {40.0f, -half_height}, {-40.0f, half_height}},
                                    theme::small_size, theme::negative);
    return text;
}

// A payment service's badge: its name in its colours.
tt::Object& service_badge(tt::Object& parent, std::string name, tt::RectTransform rect,
                          const char* service, tt::Color colour) {
    // Half the height as the corner radius makes round ends: 60 for a badge 120 high. This needs a
    // rect with equal vertical anchors, because a stretched one has no height in its offsets.
    tt::Image& badge = widgets::panel(parent, std::move(name), rect, colour,
                                      (rect.offset_max.y - rect.offset_min.y) / 2);
    badge.raycast_target = false;
    widgets::label(badge.object(), "service_name", service, tt::RectTransform::stretch(12.0f),
                   theme::heading_size)
        .shadow = true;
    return badge.object();
}

// A star reward's row: its rule, and the claim control or, once claimed, the tick.
struct Milestone {
    int stars;  // more than these unlock it
    int coins;
    float y;  // the row's centre, a fraction of the card's height
    // Names of the row's parts: the object around the claim button, the button itself, the action
    // it runs, and the tick that takes the same place. The action must match a name registered in
    // build_payout.
    const char* holder;
    const char* control;
    const char* action;
    const char* claimed;
};

// Builds one row and hands its two states back through the pointer references, which are fields of
// payoutscripts. Both are assigned before it returns.
void add_milestone(tt::Object& rewards, const Milestone& milestone, tt::Object*& claim,
                   tt::Object*& claimed, const Actions& actions) {
    const float y = milestone.y;
    tt::Text& star = widgets::label(rewards, "milestone_star", "★",
                                    box(0.0f, y, 110.0f, 110.0f, 95.0f), 90.0f, theme::accent);
    star.shadow = true;
    say(rewards, "milestone_goal", {TextKey::more_than_stars, {std::to_string(milestone.stars)}},
        box(0.0f, y, 420.0f, 60.0f, 375.0f, -22.0f), theme::body_size)
        .align = tt::Align::Left;
    say(rewards, "milestone_pay", {TextKey::plus_coins, {std::to_string(milestone.coins)}},
        box(0.0f, y, 420.0f, 50.0f, 375.0f, 30.0f), theme::small_size, theme::accent_dark)
        .align = tt::Align::Left;

    tt::Object& holder = rewards.add_child(milestone.holder);
    holder.rect = box(1.0f, y, claim_width, claim_height, claim_right);
    tt::Object& button = labelled_button(holder, milestone.control, tt::RectTransform::stretch(),
                                         theme::positive, TextKey::claim, theme::body_size);
    // Takes its colours from the button's face on its first update, by which time labelled_button
    // has long given the face its fill.
    button.add<LockedLook>();
    widgets::bind(button, actions, {milestone.action});
    // The holder is handed back, not the button, so that switching it off takes the button and its
    // caption away together.
    claim = &holder;

    // Has the same rectangle as the claim holder and a fully transparent face, so just the word
    // inside it shows. It takes no raycasts, which leaves presses to the controls, and it starts
    // hidden because a row begins as unclaimed.
    tt::Image& badge =
        widgets::panel(rewards, milestone.claimed,
                       box(1.0f, y, claim_width, claim_height, claim_right), tt::Color{0, 0, 0, 0});
    badge.raycast_target = false;
    badge.object().set_active(false);
    say(badge.object(), "claimed_t", TextKey::claimed, tt::RectTransform::stretch(),
        theme::body_size, theme::positive);
    claimed = &badge.object();
}

void add_main_screen(SceneContext& context, tt::Object& root, tt::Object& safe,
                     payoutscripts& payout) {
    tt::Object& main = safe.add_child("mainpayoutscreen");
    main.rect = tt::RectTransform::stretch();
    payout.mainpayoutscreen = &main;
    // Hides the root and leaves the main screen's own flag set, so the main screen is what shows
    // when the root is opened again.
    widgets::on_press(title_bar(main, "ClosePayout", TextKey::cash_out_title),
                      [&root] { root.set_active(false); });

    tt::Object& balance =
        card(main, "balance_card", box(0.5f, 0.0f, card_width, 420.0f, 0.0f, balance_card_y));
    say(balance, "coins_caption", TextKey::your_coins, box(0.5f, 0.0f, 800.0f, 60.0f, 0.0f, 60.0f),
        theme::small_size, theme::muted_text)
        .color = caption_colour;
    tt::Image& coin =
        widgets::panel(balance, "coin_icon", box(0.5f, 0.0f, 110.0f, 110.0f, -190.0f, 150.0f),
                       theme::accent, 55.0f, theme::accent_dark);
    coin.outline = theme::light_text;
    coin.outline_width = 5.0f;
    coin.raycast_target = false;
    widgets::label(coin.object(), "icon", "$", tt::RectTransform::stretch(), 64.0f);
    // Left-aligned so that a longer number grows away from the coin. The coin ends 135 pixels left
    // of the card's middle and this box begins 120 pixels left of it, which keeps 15 pixels
    // between them.
    payout.mycoins =
        &widgets::label(balance, "mycoins", "0", box(0.5f, 0.0f, 360.0f, 120.0f, 60.0f, 150.0f),
                        100.0f, theme::panel_text);
    payout.mycoins->align = tt::Align::Left;
    tt::Image& divider = widgets::panel(
        balance, "balance_divider", box(0.5f, 0.0f, 820.0f, 4.0f, 0.0f, 245.0f), card_line, 0.0f);
    divider.raycast_target = false;
    say(balance, "cash_caption", TextKey::cash_value, box(0.5f, 0.0f, 800.0f, 60.0f, 0.0f, 295.0f),
        theme::small_size, caption_colour);
    widgets::label(balance, "cash_sign", "$", box(0.5f, 0.0f, 60.0f, 90.0f, -110.0f, 365.0f), 76.0f,
                   theme::positive);
    payout.mydollarcash =
        &widgets::label(balance, "mydollarcash", "0",
                        box(0.5f, 0.0f, 360.0f, 90.0f, 110.0f, 365.0f), 76.0f, theme::positive);
    payout.mydollarcash->align = tt::Align::Left;

    // Created empty and hidden, so its gap between the cards stays blank until payoutscripts has a
    // use for the line.
    payout.sending_t =
        &widgets::label(main, "sending_t", "", box(0.5f, 0.0f, 900.0f, 60.0f, 0.0f, sending_y),
                        theme::small_size, theme::muted_text);
    payout.sending_t->object().set_active(false);

    tt::Object& rewards =
        card(main, "rewards_card", box(0.5f, 0.0f, card_width, 420.0f, 0.0f, rewards_card_y));
    say(rewards, "rewards_title", TextKey::star_rewards,
        box(0.5f, 0.0f, 800.0f, 80.0f, 0.0f, 60.0f), theme::heading_size);
    // The stars and coins come from the constants of payoutscripts, so the row's text follows
    // them. At 0.45 and 0.78 of a 420-pixel card the claim controls, 110 high, cover about 134 to
    // 244 and 273 to 383, clear of each other and of the title.
    add_milestone(rewards,
                  {payoutscripts::first_milestone_stars, payoutscripts::first_milestone_coins,
                   0.45f, "Level5RewardClaim", "ClaimLevel5Reward",
                   "payoutscripts.ClaimLevel5Reward", "Level5RewardClaimed"},
                  payout.Level5RewardClaim, payout.Level5RewardClaimed, context.actions);
    add_milestone(rewards,
                  {payoutscripts::second_milestone_stars, payoutscripts::second_milestone_coins,
                   0.78f, "Level10RewardClaim", "ClaimLevel10Reward",
                   "payoutscripts.ClaimLevel10Reward", "Level10RewardClaimed"},
                  payout.Level10RewardClaim, payout.Level10RewardClaimed, context.actions);

    tt::Object& video = labelled_button(
        main, "RewardWithVideoAd", box(0.5f, 0.0f, wide_button_width, 150.0f, 0.0f, video_button_y),
        second_button, {TextKey::watch_video, {std::to_string(payoutscripts::video_coins)}},
        theme::heading_size);
    widgets::bind(video, context.actions, {"payoutscripts.RewardWithVideoAd"});

    tt::Object& withdraw = labelled_button(
        main, "OpenWithdraw", box(0.5f, 0.0f, wide_button_width, 190.0f, 0.0f, withdraw_button_y),
        theme::accent, TextKey::withdraw_big, 90.0f);
    // The two screens share the same area, so one is hidden as the other is shown. The fields are
    // read at the press, not now, and build_payout has set both by then.
    widgets::on_press(withdraw, [&payout] {
        payout.mainpayoutscreen->set_active(false);
        payout.withdrawScreen->set_active(true);
    });
    // oneCoinEqualto is the dollar value of one coin, so its inverse is the coins in a dollar: a
    // rate of 0.001 would read as 1000. Rounding matters because a float quotient can fall just
    // under the whole number, and cutting it off would show one coin too few. The rate must not be
    // zero, and a later change to it does not reach this note.
    const std::string per_dollar = std::to_string(std::lround(1.0f / payout.oneCoinEqualto));
    say(main, "rate_note", {TextKey::coins_per_dollar, {per_dollar, minimum_dollars()}},
        box(0.5f, 0.0f, 900.0f, 60.0f, 0.0f, rate_note_y), theme::small_size, theme::muted_text);
}

void add_service_choice(SceneContext& context, tt::Object& screen, withdrawscreen& withdraw) {
    tt::Object& choice =
        card(screen, "SelectMethod", box(0.5f, 0.0f, card_width, 760.0f, 0.0f, service_choice_y));
    withdraw.SelectMethod = &choice;
    say(choice, "choose_t", TextKey::choose_payment,
        box(0.5f, 0.0f, card_text_width, 90.0f, 0.0f, 80.0f), theme::heading_size);
    // One row of the choice. The action is looked up by its exact text, so a further service also
    // needs an action registered in build_payout, as well as room in the card.
    struct Service {
        const char* control;
        const char* action;
        const char* name;
        tt::Color colour;
        float y;
    };
    // With buttons 200 high, centres at 290 and 530 cover 190 to 390 and 430 to 630, leaving 40
    // pixels between them.
    const Service services[] = {
        {"SelectMethodofPayment_1", "withdrawscreen.SelectMethodofPayment(1)", "Skrill",
         skrill_purple, 290.0f},
        {"SelectMethodofPayment_2", "withdrawscreen.SelectMethodofPayment(2)", "Payoneer",
         payoneer_orange, 530.0f},
    };
    for (const Service& service : services) {
        tt::Object& button = widgets::button(
            choice, service.control, box(0.5f, 0.0f, wide_button_width, 200.0f, 0.0f, service.y),
            service.colour, 100.0f);
        widgets::bind(button, context.actions, {service.action});
        widgets::label(button, "service_name", service.name, tt::RectTransform::stretch(20.0f),
                       90.0f)
            .shadow = true;
    }
}

void add_email_form(SceneContext& context, tt::Object& selected, withdrawscreen& withdraw) {
    tt::Object& form =
        card(selected, "emailSetupscreen", box(0.5f, 0.0f, card_width, 800.0f, 0.0f, form_y));
    withdraw.emailSetupscreen = &form;
    say(form, "email_title", TextKey::account_email,
        box(0.5f, 0.0f, card_text_width, 90.0f, 0.0f, 75.0f), theme::heading_size);
    withdraw.EnterEmail =
        &field(form, "EnterEmail", 0.3f, TextKey::email, TextKey::email_placeholder);
    withdraw.ReEnterEmail =
        &field(form, "ReEnterEmail", 0.55f, TextKey::email_again, TextKey::email_placeholder);
    // Both fields get the same character filter and length limit, so whatever can be typed into
    // the first can be repeated in the second.
    for (tt::TextInput* input : {withdraw.EnterEmail, withdraw.ReEnterEmail}) {
        input->accepts = &withdrawscreen::email_character;
        input->max_length = 254;
    }
    withdraw.EmailEnterError = &error_line(form, "EmailEnterError", 0.71f);
    tt::Object& save =
        labelled_button(form, "SaveEmail", box(0.5f, 1.0f, 560.0f, 150.0f, 0.0f, -110.0f),
                        theme::positive, TextKey::save);
    widgets::bind(save, context.actions, {"withdrawscreen.SaveEmail"});
}

void add_withdraw_form(SceneContext& context, tt::Object& selected, withdrawscreen& withdraw) {
    tt::Object& form =
        card(selected, "withdrawUIscreen", box(0.5f, 0.0f, card_width, 800.0f, 0.0f, form_y));
    withdraw.withdrawUIscreen = &form;
    say(form, "account_caption", TextKey::paid_to,
        box(0.5f, 0.0f, card_text_width, 50.0f, 0.0f, 60.0f), theme::small_size, caption_colour);
    withdraw.AccountEmailinWithdraw = &widgets::label(
        form, "AccountEmailinWithdraw", "", box(0.5f, 0.0f, card_text_width, 70.0f, 0.0f, 120.0f),
        theme::body_size, theme::panel_text);
    // The hint shows the same minimum as the note below it and the rate note on the main screen;
    // all three take it from minimum_dollars().
    withdraw.withdrawamount = &field(form, "withdrawamount", 0.4f, TextKey::amount_in_dollars,
                                     {TextKey::amount_placeholder, {minimum_dollars()}});
    withdraw.withdrawamount->max_length = 10;
    say(form, "minimum_note", {TextKey::at_least, {minimum_dollars()}},
        box(0.5f, 0.4f, card_text_width, 50.0f, 0.0f, 110.0f), theme::small_size, caption_colour);
    // Taller than the e-mail form's error line because its message may wrap. On the 800-pixel form
    // it covers 468 to 588, below the minimum note that ends at 455 and above the button that
    // starts at 605.
    withdraw.withdrawErrorText = &error_line(form, "withdrawErrorText", 0.66f, 60.0f);
    withdraw.withdrawErrorText->wrap = true;
    tt::Object& go =
        labelled_button(form, "WithDrawAmount", box(0.5f, 1.0f, 620.0f, 160.0f, 0.0f, -115.0f),
                        theme::accent, TextKey::withdraw);
    widgets::bind(go, context.actions, {"withdrawscreen.WithDrawAmount"});
}

// Builds the notice hidden and gives withdrawscreen its root, title and body. The texts start
// empty, so they have to be filled in before the root is shown.
void add_notice(tt::Object& root, withdrawscreen& withdraw) {
    widgets::Popup popup = widgets::popup(root, "NotificationScreen", 860.0f, 620.0f);
    popup.root.set_active(false);
    withdraw.NotificationScreen = &popup.root;
    withdraw.notificationTitle = &widgets::label(popup.card, "notificationTitle", "",
                                                 box(0.5f, 0.0f, 760.0f, 110.0f, 0.0f, 95.0f),
                                                 theme::heading_size, theme::panel_text);
    withdraw.NotificationBody =
        &widgets::label(popup.card, "NotificationBody", "", box(0.5f, 0.45f, 740.0f, 240.0f),
                        theme::body_size, theme::panel_text);
    withdraw.NotificationBody->wrap = true;
    // The callback needs the object itself. The popup variable is local and gone by the time the
    // button is pressed, so it must not be captured by reference.
    tt::Object& notice = popup.root;
    tt::Object& ok =
        labelled_button(popup.card, "CloseNotification",
                        box(0.5f, 1.0f, 400.0f, 140.0f, 0.0f, -110.0f), theme::accent, TextKey::ok);
    widgets::on_press(ok, [&notice] { notice.set_active(false); });
    // The notice opens by being shown; its card pops in each time.
    notice.add<PopupOnShow>();
}

void add_withdraw_screen(SceneContext& context, tt::Object& screen, payoutscripts& payout,
                         withdrawscreen& withdraw) {
    // Reverses what OpenWithdraw does and then calls updateCurrency, once the main screen is
    // active again.
    widgets::on_press(title_bar(screen, "CloseWithdraw", TextKey::withdraw_title), [&payout] {
        payout.withdrawScreen->set_active(false);
        payout.mainpayoutscreen->set_active(true);
        payout.updateCurrency();
    });

    // The pill is split at 55 percent of its width, 341 of 620 pixels. The caption is aligned
    // right up to the split and the amount left from 8 pixels after it, so they read as one line
    // however long either is.
    tt::Image& cash = widgets::panel(screen, "withdraw_cash_pill",
                                     box(0.5f, 0.0f, 620.0f, 110.0f, 0.0f, cash_pill_y),
                                     tt::Color{0, 0, 0, 90}, 55.0f);
    cash.raycast_target = false;
    say(cash.object(), "withdraw_cash_caption", TextKey::balance_in_dollars,
        {{0, 0}, {0.55f, 1}, {20.0f, 0.0f}, {0.0f, 0.0f}}, theme::body_size, theme::muted_text)
        .align = tt::Align::Right;
    // Stands on the withdrawal screen but belongs to payoutscripts, like the other balance labels.
    payout.withdrawscreencash = &widgets::label(cash.object(), "withdrawscreencash", "0",
                                                {{0.55f, 0}, {1, 1}, {8.0f, 0.0f}, {-20.0f, 0.0f}},
                                                theme::heading_size, theme::light_text);
    payout.withdrawscreencash->align = tt::Align::Left;

    add_service_choice(context, screen, withdraw);

    // Holds the chosen service's badge, the change button and both forms, so one flag switches
    // them all. It starts hidden while SelectMethod starts shown, which makes choosing a service
    // the first step.
    tt::Object& selected = screen.add_child("SelectedMethod");
    selected.rect = tt::RectTransform::stretch();
    selected.set_active(false);
    withdraw.SelectedMethod = &selected;
    tt::Object& chosen = card(selected, "chosen_service_card",
                              box(0.5f, 0.0f, card_width, 170.0f, 0.0f, chosen_service_y));
    // Both badges have the same rectangle, so no more than one should be active; the second is
    // switched off below to start with.
    withdraw.SkrillmethodImage =
        &service_badge(chosen, "SkrillmethodImage", box(0.0f, 0.5f, 420.0f, 120.0f, 250.0f),
                       "Skrill", skrill_purple);
    withdraw.payoneermethodImage =
        &service_badge(chosen, "payoneermethodImage", box(0.0f, 0.5f, 420.0f, 120.0f, 250.0f),
                       "Payoneer", payoneer_orange);
    withdraw.payoneermethodImage->set_active(false);
    tt::Object& change =
        labelled_button(chosen, "ChangeMethod", box(1.0f, 0.5f, 300.0f, 110.0f, -190.0f),
                        second_button, TextKey::change, theme::body_size);
    // Swaps the two areas and nothing else: the badge, the form and any typed text stay as they
    // were until a service is selected again.
    widgets::on_press(change, [&withdraw] {
        withdraw.SelectMethod->set_active(true);
        withdraw.SelectedMethod->set_active(false);
    });
    add_email_form(context, selected, withdraw);
    add_withdraw_form(context, selected, withdraw);
    // The two forms share one place, so the amount form starts hidden behind the e-mail form's
    // turn. The pointer is set by add_withdraw_form, so this has to follow that call.
    withdraw.withdrawUIscreen->set_active(false);
}

}  // namespace

// The payout screen opens over the menu: the coins and their cash value, the star rewards, the
// video reward, and the withdrawal screen with its notice. The menu's OpenPayout shows it.
void build_payout(SceneContext& context) {
    // Always active, so that kept writes go out from the start, whatever screen is shown.
    auto& database = context.canvas.add_child("DatabaseHandler").add<DatabaseHandler>();

    // The menu finds this object by the name payoutscreen in a late binding. If the name differs,
    // its OpenPayout button gets no handler and does nothing.
    tt::Object& root = context.canvas.add_child("payoutscreen");
    root.rect = tt::RectTransform::stretch();
    auto& background = root.add<tt::Image>(theme::background_top);
    background.gradient_bottom = theme::background_bottom;
    root.set_active(false);
    // Attached to the root and not to the main screen, so hiding the main screen for a withdrawal
    // does not switch this component off.
    auto& payout = root.add<payoutscripts>();
    payout.database = &database;
    tt::Object& safe = root.add_child("payout_safe_area");
    safe.rect = tt::RectTransform::stretch();
    safe.add<SafeArea>();

    // Made here and not in add_withdraw_screen, because the actions below need the withdrawscreen
    // component and OpenWithdraw needs the object.
    tt::Object& withdraw_object = safe.add_child("withdrawScreen");
    withdraw_object.rect = tt::RectTransform::stretch();
    withdraw_object.set_active(false);
    payout.withdrawScreen = &withdraw_object;
    auto& withdraw = withdraw_object.add<withdrawscreen>();
    withdraw.database = &database;

    Actions& actions = context.actions;
    actions.add("payoutscripts.ClaimLevel5Reward", [&payout] { payout.ClaimLevel5Reward(); });
    actions.add("payoutscripts.ClaimLevel10Reward", [&payout] { payout.ClaimLevel10Reward(); });
    actions.add("payoutscripts.RewardWithVideoAd", [&payout] { payout.RewardWithVideoAd(); });
    // The number in brackets is just part of the name and is not parsed; the value passed is the
    // one written in the callback. The two must be kept in step by hand.
    actions.add("withdrawscreen.SelectMethodofPayment(1)",
                [&withdraw] { withdraw.SelectMethodofPayment(1); });
    actions.add("withdrawscreen.SelectMethodofPayment(2)",
                [&withdraw] { withdraw.SelectMethodofPayment(2); });
    actions.add("withdrawscreen.SaveEmail", [&withdraw] { withdraw.SaveEmail(); });
    actions.add("withdrawscreen.WithDrawAmount", [&withdraw] { withdraw.WithDrawAmount(); });

    // These calls come after the registrations because they bind controls to the names above. The
    // notice is added last so that it lies over both screens.
    add_main_screen(context, root, safe, payout);
    add_withdraw_screen(context, withdraw_object, payout, withdraw);
    add_notice(safe, withdraw);
}

}  // namespace game
