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
tt::Store& store() {
    return tt::Engine::current().store();
}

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
    tt::Engine::current().log().error("days passed: " + std::to_string(d));
    if (!gift_day(d)) {
        return;  // after the seventh day the box keeps its scene state
    }
    const bool taken = store().get_int(keys::day_reward_completed(d + 1)) == 1;
    set_box_pressable(!taken);
    show(rewardText != nullptr ? &rewardText->object() : nullptr, taken);
}

void DailRewardManager::GiveReward() {
    const int d = DayCalculator::GetDaysPassed(GameSession::of(object()));
    if (gift_day(d) && store().get_int(keys::day_reward_completed(d + 1)) != 1) {
        start_routine(open_box());
        tt::Engine::current().audio().play(sounds::gift_open);
        const int coins = gift_coins[static_cast<std::size_t>(d)];
        if (rewardCoinsText != nullptr) {
            rewardCoinsText->text = "+" + std::to_string(coins);
        }
        store().set_int(keys::day_reward_completed(d + 1), 1);
        GameSession::of(object()).wallet.grant(static_cast<float>(coins));
    }
    set_box_pressable(false);
    show(rewardText != nullptr ? &rewardText->object() : nullptr, true);
}

void DailRewardManager::set_box_pressable(bool pressable) {
    if (auto* button =
            smallGiftBoxPanel != nullptr ? smallGiftBoxPanel->get<tt::Button>() : nullptr) {
        button->interactable = pressable;
    }
}

tt::Routine DailRewardManager::open_box() {
    show(coinsDisplayPanel, true);
    co_await tt::wait(0.5);
    if (giftBox != nullptr) {
        tt::Engine::current().tweens().shake_rotation(*giftBox, 1.0f, 10.0f, 10, 90.0f, true,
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
