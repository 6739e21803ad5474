/*
 * Shows the coin balance with its cash value, hands out milestone and video rewards, and creates
 * the player's id on first run. Opening the screen redraws the balance and both milestones, then
 * reports coins returned from a refused withdrawal; the frame step repeats that report for a
 * refusal arriving later. Every reward goes through the session's wallet and is followed by
 * updateCurrency, since the labels hold plain text that does not follow the wallet. Flags in the
 * store carry the id and the claimed rewards from one run to the next.
 */
#include "game/payout/payoutscripts.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/admanager.hpp"
#include "game/payout/DatabaseHandler.hpp"
#include "game/payout/ScreenParts.hpp"
#include "game/payout/withdrawscreen.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"
#include "game/state/Texts.hpp"

namespace game {

namespace {

using screen_parts::set_active;
using screen_parts::set_text;
using screen_parts::store;

}  // namespace

// The time 09:05:07 with 1234 ticks becomes "0905070001234", and with zero ticks just "090507".
// Both fields are zero-padded so that their digits keep fixed positions.
std::string payoutscripts::unique_id_for(int hour, int minute, int second, std::uint32_t ticks) {
    char digits[16];
    if (ticks == 0) {
        std::snprintf(digits, sizeof digits, "%02d%02d%02d", hour, minute, second);
    } else {
        // The remainder keeps the fraction within seven digits, so the 13 characters and the
        // terminator fit the buffer.
        std::snprintf(digits, sizeof digits, "%02d%02d%02d%07u", hour, minute, second,
                      ticks % 10000000u);
    }
    return digits;
}

// The %g form drops trailing zeros but turns to an exponent from ten million on: 12345678 would
// read "1.234568e+07" and is printed again as "12345678". Tiny values below 1 keep their exponent
// form.
std::string payoutscripts::amount_text(float value) {
    char digits[64];  // a float's largest whole part has 39 digits
    std::snprintf(digits, sizeof digits, "%.7g", static_cast<double>(value));
    if (std::strchr(digits, 'e') != nullptr && std::fabs(value) >= 1.0f) {
        // Seven digits cannot hold the whole part: a coin count shows in full.
        std::snprintf(digits, sizeof digits, "%.0f", std::trunc(static_cast<double>(value)));
    }
    return digits;
}

std::string payoutscripts::GetUniqueID() {
    const tt::Clock& clock = GameSession::of(object()).clock();
    const tt::DateTime now = clock.now_local();
    return unique_id_for(now.hour, now.minute, now.second, clock.now_local_ticks());
}

void payoutscripts::awake() {
    // The first one made: withdrawscreen uses it.
    if (GameSession& session = GameSession::of(object()); !session.payout) {
        session.payout = this;
    }
    // A set flag means the id exists already; making another would replace the one the player is
    // known by.
    if (store(object()).get_int(keys::idSet) != 0) {
        return;
    }
    store(object()).set_int(keys::idSet, 1);
    store(object()).set_string(keys::myid, GetUniqueID());
}

void payoutscripts::on_enable() {
    updateCurrency();
    set_active(mainpayoutscreen, true);
    set_active(withdrawScreen, false);
    show_milestone(keys::level5reward, first_milestone_stars, Level5RewardClaim,
                   Level5RewardClaimed);
    show_milestone(keys::level10reward, second_milestone_stars, Level10RewardClaim,
                   Level10RewardClaimed);
    tell_returned_coins();
}

// The comparison is strict: with a threshold of 30, 30 stars leave the button disabled and 31
// enable it. While the reward is locked, neither object's visibility is touched; once unlocked,
// the stored flag decides which of the two shows.
void payoutscripts::show_milestone(std::string_view key, int threshold, tt::Object* claim,
                                   tt::Object* claimed) {
    tt::Button* button = claim != nullptr ? claim->get_in_children<tt::Button>() : nullptr;
    const bool unlocked = store(object()).get_float(keys::stars) > static_cast<float>(threshold);
    if (button != nullptr) {
        button->interactable = unlocked;
    }
    if (!unlocked) {
        return;
    }
    const bool taken = store(object()).get_int(key) == 1;
    set_active(claim, !taken);
    set_active(claimed, taken);
}

// A refused withdrawal's coins came back; say so once.
void payoutscripts::tell_returned_coins() {
    auto* screen = withdrawScreen != nullptr ? withdrawScreen->get<withdrawscreen>() : nullptr;
    // Both are checked before the amount is taken, so it is not collected when there is no screen
    // to announce it on.
    if (database == nullptr || screen == nullptr) {
        return;
    }
    const float coins = database->take_returned_coins();
    if (coins <= 0.0f) {
        return;
    }
    set_active(screen->NotificationScreen, true);
    screen->SetNotificationScreen(std::string(text(TextKey::returned_title)),
                                  text_with(TextKey::returned_body, {amount_text(coins)}));
}

void payoutscripts::update() {
    // A refusal that arrives while the screen is open shows now, with the balance it restored.
    if (store(object()).get_float(keys::payout_returned_coins) > 0.0f) {
        tell_returned_coins();
        updateCurrency();
    }
    if (sending_t == nullptr) {
        return;
    }
    // Without a database nothing counts as waiting, and the line is hidden.
    const bool waiting = database != nullptr && database->waiting_withdrawals() > 0;
    sending_t->object().set_active(waiting);
    if (waiting) {
        set_text(sending_t, std::string(text(TextKey::sending)));
    }
}

// The stored 1 makes show_milestone pick the claimed object at later openings, while the two
// set_active calls give the same result at once, taking the claim button off the screen.
void payoutscripts::claim(std::string_view key, tt::Object* claim_object, tt::Object* claimed,
                          int coins) {
    store(object()).set_int(key, 1);
    set_active(claim_object, false);
    set_active(claimed, true);
    GameSession::of(object()).wallet.grant(static_cast<float>(coins));
    updateCurrency();
}

void payoutscripts::ClaimLevel5Reward() {
    claim(keys::level5reward, Level5RewardClaim, Level5RewardClaimed, first_milestone_coins);
}

void payoutscripts::ClaimLevel10Reward() {
    claim(keys::level10reward, Level10RewardClaim, Level10RewardClaimed, second_milestone_coins);
}

void payoutscripts::RewardWithVideoAd() {
    if (admanager::instance == nullptr) {
        GameSession::of(object()).log().error("payout: no ad service for the video reward");
        return;
    }
    // The video may end after this screen is gone (a new scene); the reward goes to the screen
    // that is there then.
    admanager::instance->ShowRewardedVideAdGeneric([] {
        GameSession* now = GameSession::of_current_scene();
        if (payoutscripts* screen = now != nullptr ? now->payout.get() : nullptr) {
            screen->rewardGain();
        }
    });
}

void payoutscripts::rewardGain() {
    GameSession::of(object()).wallet.grant(static_cast<float>(video_coins));
    updateCurrency();
}

// Cash is worked out from the wallet's shown balance each time and never stored: 250 coins at
// 0.001 read "0.25". The withdrawal screen's label gets the same text, so the two screens agree.
void payoutscripts::updateCurrency() {
    const float coins = GameSession::of(object()).wallet.shown();
    const float cash = coins * oneCoinEqualto;
    set_text(mycoins, amount_text(coins));
    set_text(mydollarcash, amount_text(cash));
    set_text(withdrawscreencash, amount_text(cash));
}

}  // namespace game
