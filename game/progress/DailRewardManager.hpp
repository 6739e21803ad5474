#pragma once

#include <array>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace tt {
class ParticleEffect;
class Text;
}  // namespace tt

namespace game {

// The daily gift: on each of the first seven days the gift box opens once and pays a growing
// amount of coins. A day's gift not taken on its day is gone.
class DailRewardManager : public tt::ComponentOf<DailRewardManager> {
public:
    static constexpr std::array<int, 7> gift_coins{500, 1000, 1500, 2000, 2500, 3000, 3500};

    tt::Object* smallGiftBoxPanel = nullptr;  // the gift box control
    tt::Object* giftBox = nullptr;            // the box that shakes as it opens
    tt::Object* coinsDisplayPanel = nullptr;  // shown while the gift opens
    tt::ParticleEffect* coinsPs = nullptr;
    tt::Text* rewardCoinsText = nullptr;  // the gift's amount, "+500"
    tt::Text* rewardText = nullptr;       // shown once the day's gift has been taken

    // After every awake: the day index needs the start date, which its own awake reads.
    void start() override;

    void GiveReward();

private:
    void set_box_pressable(bool pressable);
    tt::Routine open_box();
};

}  // namespace game
