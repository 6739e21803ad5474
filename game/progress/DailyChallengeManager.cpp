/*
 * Restores the challenge panel from the store and pays out claims. On awake it shows each day's
 * count, then opens the controls of finished tasks, then closes those already claimed. Later,
 * show_count and unlock_claim are called from outside as counts change, and ClaimCoins records a
 * claim, restyles its control and grants the coins. Days are indexed from 0 here, while store keys
 * and log lines count from 1.
 */
#include "game/progress/DailyChallengeManager.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
tt::Store& store(const tt::Object& object) {
    return GameSession::of(object).store();
}

std::size_t slot(int d) {
    return static_cast<std::size_t>(d);
}
}  // namespace

void DailyChallengeManager::awake() {
    for (int d = 0; d < days; ++d) {
        show_count(d, store(object()).get_int(keys::day_total_levels_completed(d + 1)));
    }
    for (int d = 0; d < days; ++d) {
        if (store(object()).get_int(keys::day_taske_completed(d + 1)) == 1) {
            unlock_claim(d);
        }
    }
    // Must run after the unlock pass: a claimed day still has its completed flag at 1, so the
    // reverse order would make its control pressable again.
    for (int d = 0; d < days; ++d) {
        if (store(object()).get_int(keys::day_taske_completed_claimed(d + 1)) == 1) {
            mark_claimed(d);
        }
    }
}

void DailyChallengeManager::show_count(int d, int count) {
    if (tt::Text* text = dayTasksCompletedText[slot(d)]) {
        text->text = std::to_string(count);
    }
    // A count beyond the total fills the bar; the bar clamps it.
    if (tt::ProgressBar* bar = dayFillImage[slot(d)]) {
        // The casts keep the fraction: 3 of 5 gives 0.6, where integer division would give 0.
        bar->set_value(static_cast<float>(count) / static_cast<float>(dayTotalLevels[slot(d)]));
    }
}

void DailyChallengeManager::unlock_claim(int d) {
    tt::Object* control = allClaimedButtons[slot(d)];
    if (auto* button = control != nullptr ? control->get<tt::Button>() : nullptr) {
        button->interactable = true;
    }
}

void DailyChallengeManager::mark_claimed(int d) {
    tt::Object* control = allClaimedButtons[slot(d)];
    if (control == nullptr) {
        return;
    }
    if (auto* image = control->get<tt::Image>()) {
        image->picture = claimedSprite;
    }
    if (auto* button = control->get<tt::Button>()) {
        button->interactable = false;
    }
}

void DailyChallengeManager::ClaimCoins(int dayNumber) {
    if (dayNumber < 0 || dayNumber >= days) {
        GameSession::of(object()).log().error("challenge: no day " + std::to_string(dayNumber + 1) +
                                              " to claim; nothing paid");
        return;
    }
    // For dayNumber 2 this sets day 3's flag, and the grant below is 900 coins.
    store(object()).set_int(keys::day_taske_completed_claimed(dayNumber + 1), 1);
    mark_claimed(dayNumber);
    GameSession::of(object()).wallet.grant(static_cast<float>(coinsAmmount[slot(dayNumber)]));
    GameSession::of(object()).log().error(
        "challenge: day " + std::to_string(dayNumber + 1) + " claimed, balance " +
        std::to_string(static_cast<long long>(GameSession::of(object()).wallet.shown())));
}

}  // namespace game
