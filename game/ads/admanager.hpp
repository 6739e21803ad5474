#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"

namespace tt {
class RewardedAd;
}

namespace game {

// The ad service: plays rewarded videos over two ad networks. One lives for the whole run; it is
// created with the first scene and kept across scene loads, and any later copy removes itself.
// Features ask it for a video with an action, which runs only once the player has earned the
// reward; a video that cannot be shown or is left early changes nothing and tells nobody.
//
// Both networks keep one video loaded. The priority settings pick the network tried first; the
// other is the fallback, one way only. The first network starts only after the consent step
// (ConsentManager) allows it; the second starts with the service.
class admanager : public tt::Component {
public:
    static inline admanager* instance = nullptr;  // the one live service

    // --- settings of the build
    std::string AppID;                // the first network's application id (no step reads it)
    std::string rewarded_Ad_ID;       // the first network's rewarded ad unit
    std::string SecondNetworkGameId;  // the second network's game id
    std::string _RewardAdUnitId = "Android_Rewarded";  // the second network's rewarded placement
    bool FirstNetworkPriorityRewarded = false;         // the first network is tried first
    bool SecondNetworkPriorityRewarded = false;        // else, the second network is tried first

    // --- state of the run
    bool isInitialized = false;                  // the first network has started
    std::shared_ptr<tt::RewardedAd> rewardedAd;  // the first network's loaded ad, if any
    bool secondNetworkRewarded = false;    // the second network's placement is loaded and unwatched
    std::function<void()> completeAction;  // the last request's action; replaced, never cleared

    admanager();  // the settings of the build
    ~admanager() override;
    admanager(const admanager&) = delete;
    admanager& operator=(const admanager&) = delete;

    void awake() override;  // the start of the service

    // Plays a rewarded video, from whichever network has one ready, and runs `action` when the
    // player has watched it to the end. Returns at once.
    void ShowRewardedVideAdGeneric(std::function<void()> action);
    // Starts the first network, once; the consent step calls it.
    void Initialization();
    // (Re)loads the first network's rewarded ad.
    void RequestRewardVideo();
    // Loads the second network's rewarded placement.
    void LoadRewardAd();
    void ShowFirstNetworkRewarded(std::function<void()> action);
    void ShowSecondNetworkRewardedVideo();

    // True for a later copy that found a live service and removed itself.
    bool removed() const { return removed_; }

    std::unique_ptr<tt::Component> clone() const override;

private:
    class SecondNetworkListener;
    friend class SecondNetworkListener;

    void subscribe(tt::RewardedAd& ad);
    void rewarded_placement_completed();

    std::shared_ptr<SecondNetworkListener> listener_;
    bool removed_ = false;
};

}  // namespace game
