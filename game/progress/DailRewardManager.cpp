/*
 * Pays out one coin gift per day number and records in the store which days were taken. start()
 * sets the box and the text from that record; GiveReward() checks it again, records the gift, pays
 * it and plays the opening show. The day number counts from 0 and indexes gift_coins directly,
 * while the store keys count from 1.
 */
#include "game/progress/DailRewardManager.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/Text.hpp"
#include "game/progress/DayCalculator.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Sounds.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
tt::Store& store(const tt::Object& object) {
    return GameSession::of(object).store();
}

// Guards the index into gift_coins: a negative day fails as well as one past the end.
bool gift_day(int d) {
    return d >= 0 && d < static_cast<int>(DailRewardManager::gift_coins.size());
}

void show(tt::Object* object, bool shown) {
    if (object != nullptr) {
        object->set_active(shown);
    }
}
}  // namespace

void DailRewardManager::start() {
    const int d = DayCalculator::GetDaysPassed(GameSession::of(object()));
    GameSession::of(object()).log().error("days passed: " + std::to_string(d));
    if (!gift_day(d)) {
        return;  // after the seventh day the box keeps its scene state
    }
    const bool taken = store(object()).get_int(keys::day_reward_completed(d + 1)) == 1;
    set_box_pressable(!taken);
    show(rewardText != nullptr ? &rewardText->object() : nullptr, taken);
}

void DailRewardManager::GiveReward() {
    const int d = DayCalculator::GetDaysPassed(GameSession::of(object()));
    if (gift_day(d) && store(object()).get_int(keys::day_reward_completed(d + 1)) != 1) {
        // The routine is only the show. The gift is recorded and paid below without waiting for
        // it, so cutting the show short costs no coins.
        start_routine(open_box());
        GameSession::of(object()).audio().play(sounds::gift_open);
        const int coins = gift_coins[static_cast<std::size_t>(d)];
        if (rewardCoinsText != nullptr) {
            rewardCoinsText->text = "+" + std::to_string(coins);
        }
        store(object()).set_int(keys::day_reward_completed(d + 1), 1);
        GameSession::of(object()).wallet.grant(static_cast<float>(coins));
    }
    // This runs for a refused press too, so a day already taken or without a gift also ends with
    // the box locked and the text showing.
    set_box_pressable(false);
    show(rewardText != nullptr ? &rewardText->object() : nullptr, true);
}

void DailRewardManager::set_box_pressable(bool pressable) {
    if (auto* button =
            smallGiftBoxPanel != nullptr ? smallGiftBoxPanel->get<tt::Button>() : nullptr) {
        button->interactable = pressable;
    }
}

// The panel opens at once, the box shakes at 0.5 s, the amount and the particles appear at 1.5 s,
// and the panel and the amount are hidden at 3.5 s.
tt::Routine DailRewardManager::open_box() {
    show(coinsDisplayPanel, true);
    co_await tt::wait(0.5);
    if (giftBox != nullptr) {
        giftBox->scene()->tweens().shake_rotation(*giftBox, 1.0f, 10.0f, 10, 90.0f, true,
                                                  tt::Ease::Linear);
    }
    co_await tt::wait(1.0);
    show(rewardCoinsText != nullptr ? &rewardCoinsText->object() : nullptr, true);
    if (coinsPs != nullptr) {
        coinsPs->play();
    }
    co_await tt::wait(2.0);
    show(coinsDisplayPanel, false);
    show(rewardCoinsText != nullptr ? &rewardCoinsText->object() : nullptr, false);
}

}  // namespace game
