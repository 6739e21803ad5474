#pragma once

#include <memory>
#include <string>

#include "engine/ads/FirstAdNetwork.hpp"

namespace tt {

class CallbackQueue;
class DemoAdScreens;

// A rewarded ad of the demo first network: plays the demo video once.
class DemoRewardedAd : public RewardedAd, public std::enable_shared_from_this<DemoRewardedAd> {
public:
    DemoRewardedAd(CallbackQueue& calls, DemoAdScreens& screens, int serial)
        : calls_(calls), screens_(screens), serial_(serial) {}

    bool can_show() const override { return !shown_ && !destroyed_; }
    void show(std::function<void(const AdReward&)> on_reward) override;
    void destroy() override { destroyed_ = true; }
    std::string response_info() const override;

private:
    // Runs the event handler in a later frame, unless the ad is destroyed by then.
    void report(std::function<void(DemoRewardedAd&)> event);

    CallbackQueue& calls_;
    DemoAdScreens& screens_;
    int serial_;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace tt
