#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"

namespace tt {
class Button;
class Text;
}  // namespace tt

namespace game {

class DatabaseHandler;

// The payout screen: the coins and their cash value, two one-time rewards for stars, coins for
// a rewarded video, and the way to the withdrawal screen. It also makes the player's id, once.
class payoutscripts : public tt::ComponentOf<payoutscripts> {
public:
    // The star rewards: more stars than the threshold unlock the claim of its coins, once.
    static constexpr int first_milestone_stars = 30;
    static constexpr int first_milestone_coins = 50;
    static constexpr int second_milestone_stars = 60;
    static constexpr int second_milestone_coins = 100;
    static constexpr int video_coins = 6;              // a rewarded video watched to its end
    static constexpr float dollars_per_coin = 0.001f;  // what a coin is worth at a withdrawal

    float oneCoinEqualto = dollars_per_coin;

    tt::Text* mycoins = nullptr;
    tt::Text* mydollarcash = nullptr;
    tt::Text* withdrawscreencash = nullptr;
    tt::Object* Level5RewardClaim = nullptr;  // holds the claim button
    tt::Object* Level5RewardClaimed = nullptr;
    tt::Object* Level10RewardClaim = nullptr;
    tt::Object* Level10RewardClaimed = nullptr;
    tt::Object* mainpayoutscreen = nullptr;
    tt::Object* withdrawScreen = nullptr;  // holds withdrawscreen
    // Our additions: the writes on their way, and the line that says some still wait.
    DatabaseHandler* database = nullptr;
    tt::Text* sending_t = nullptr;

    void awake() override;      // the player id, once per installation
    void on_enable() override;  // each opening of the payout screen
    void update() override;     // the "sending" line

    void ClaimLevel5Reward();
    void ClaimLevel10Reward();
    void RewardWithVideoAd();
    void rewardGain();
    void updateCurrency();
    std::string GetUniqueID();

    // The id for a local time of day: hhmmss, followed by the second's fraction in seven digits
    // (units of 100 ns) when it is not zero.
    static std::string unique_id_for(int hour, int minute, int second, std::uint32_t ticks);
    // Up to seven significant digits, the way the screen shows an amount: 300, 0.3.
    static std::string amount_text(float value);

private:
    void show_milestone(std::string_view key, int threshold, tt::Object* claim,
                        tt::Object* claimed);
    void claim(std::string_view key, tt::Object* claim, tt::Object* claimed, int coins);
    void tell_returned_coins();
};

}  // namespace game
