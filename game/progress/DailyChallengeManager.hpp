#pragma once

#include <array>

#include "engine/core/Object.hpp"
#include "engine/pictures/Picture.hpp"

namespace tt {
class Text;
class ProgressBar;
}  // namespace tt

namespace game {

// The seven tasks of the daily challenge: day k asks for 5 k solved questions on day k, and a
// finished task can be claimed once, on any later day, for the day's amount of coins.
// The solved-question popup counts the questions and unlocks a claim as its task is finished.
class DailyChallengeManager : public tt::ComponentOf<DailyChallengeManager> {
public:
    static constexpr int days = 7;
    static constexpr std::array<int, days> dayTotalLevels{5, 10, 15, 20, 25, 30, 35};
    // The coins of each day's claim: as much again as the task's questions paid (day k asks
    // for 5 k questions at 60 coins, so its claim is 300 k). A finished task doubles the day's
    // earnings from play, and the reward grows with the effort, as the gift grows by day.
    static constexpr std::array<int, days> coinsAmmount{300, 600, 900, 1200, 1500, 1800, 2100};

    // Index d is day d + 1: day1TasksCompletedText .. day7TasksCompletedText and
    // day1FillImage .. day7FillImage of the panel.
    std::array<tt::Text*, days> dayTasksCompletedText{};
    std::array<tt::ProgressBar*, days> dayFillImage{};
    // The claim controls in day order, each a picture with a press control; not pressable in
    // the scene until their task is finished.
    std::array<tt::Object*, days> allClaimedButtons{};
    tt::PictureRef claimedSprite;  // the look of a claimed task

    void awake() override;  // the bars, counts and claim controls from the store

    // Claim control k runs ClaimCoins(k - 1).
    void ClaimCoins(int dayNumber);

    // Shows day d's count (d = 0..6) in its text and its bar.
    void show_count(int d, int count);
    // Makes claim control d pressable (its task is finished).
    void unlock_claim(int d);

private:
    void mark_claimed(int d);
};

}  // namespace game
