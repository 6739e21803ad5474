/*
 * Runs rewarded videos from two ad networks behind one service that outlives scenes, and runs the
 * caller's action when a video earns its reward. awake() claims the shared instance and starts the
 * second network, whose listener then loads its ad; the first network waits for Initialization(),
 * whose callback loads its own. ShowRewardedVideAdGeneric() picks a network by the priority flags
 * and by what is ready. The first network reports the reward through a callback handed to its show
 * call, the second through the listener, which leads to completeAction.
 */
#include "game/ads/admanager.hpp"

#include <sstream>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/ads/FirstAdNetwork.hpp"
#include "engine/ads/SecondAdNetwork.hpp"

namespace game {

namespace {

// The ad service lives across scenes (it is kept out of every scene's session), and the SDKs
// call back into it after a reload: it reaches the engine's log and ad platform directly.
tt::PlatformLog& log() {
    return tt::Engine::current().log();
}

tt::AdPlatform& ads() {
    return tt::Engine::current().ads();
}

}  // namespace

// Hears the second network for the service. The network holds it weakly, so a report that
// arrives after the service has gone reaches nobody.
class admanager::SecondNetworkListener : public tt::SecondAdNetworkListener {
public:
    explicit SecondNetworkListener(admanager& service) : service_(service) {}

    void on_initialization_complete() override {
        log().info("Second network initialization complete.");
        // The first load waits for this report, so nothing is asked of the network before it is
        // ready.
        service_.LoadRewardAd();
    }
    void on_initialization_failed(tt::SecondNetworkError kind,
                                  const std::string& message) override {
        log().info("Second network initialization failed: " +
                   std::string(tt::error_kind_name(kind)) + " - " + message);
    }
    void on_ad_loaded(const std::string& placement) override {
        log().info("Ad Loaded: " + placement);
        // Only the rewarded placement raises the ready flag that the show methods test; other
        // placements are just logged.
        if (placement == service_._RewardAdUnitId) {
            service_.secondNetworkRewarded = true;
        }
    }
    void on_ad_failed_to_load(const std::string& placement, tt::SecondNetworkError,
                              const std::string& message) override {
        log().info(placement + "  is failed to lead due to " + message);
    }
    void on_show_start(const std::string& placement) override {
        log().info(placement + "  is start to show ");
    }
    void on_show_failure(const std::string& placement, tt::SecondNetworkError,
                         const std::string& message) override {
        log().info(placement + "  is failed to show due to " + message);
    }
    void on_show_click(const std::string&) override {}
    void on_show_complete(const std::string& placement, tt::ShowCompletion state) override {
        // The reward hangs on the Completed state, so a video that ends in any other state runs no
        // action.
        if (placement == service_._RewardAdUnitId && state == tt::ShowCompletion::Completed) {
            service_.rewarded_placement_completed();
        }
    }

private:
    admanager& service_;
};

// The ids and priorities are fixed at build time by macros; a priority macro of 0 turns its
// network's preference off.
admanager::admanager()
    : AppID(TT_ADS_APP_ID),
      rewarded_Ad_ID(TT_ADS_REWARDED_UNIT_ID),
      SecondNetworkGameId(TT_ADS_SECOND_GAME_ID),
      FirstNetworkPriorityRewarded(TT_ADS_FIRST_PRIORITY != 0),
      SecondNetworkPriorityRewarded(TT_ADS_SECOND_PRIORITY != 0) {}

admanager::~admanager() {
    // A duplicate turned away in awake() is destroyed too, and must not clear the pointer to the
    // service that stays.
    if (instance == this) {
        instance = nullptr;
    }
}

void admanager::awake() {
    // A second service, as when its scene loads again, leaves before it touches the networks, so
    // only the first one registers a listener.
    if (instance != nullptr && instance != this) {
        removed_ = true;
        object().destroy_later();
        return;
    }
    instance = this;
    // Only the engine can move an object out of its scene into the one that outlives them all.
    tt::Engine::current().keep_across_scenes(object());
    // This member keeps the listener alive, since the network holds it only weakly; it must exist
    // before initialize is called.
    listener_ = std::make_shared<SecondNetworkListener>(*this);
    ads().second().initialize(SecondNetworkGameId, false, listener_);
}

void admanager::Initialization() {
    if (isInitialized) {
        return;
    }
    // The answer may come after the service is gone, so the callback holds a Ref and checks it
    // instead of capturing this.
    ads().first().initialize([self = tt::Ref<admanager>(this)] {
        admanager* service = self.get();
        if (service != nullptr) {
            service->isInitialized = true;
            service->RequestRewardVideo();
        }
    });
}

void admanager::RequestRewardVideo() {
    // The held ad goes before the new one is asked for, so until the answer arrives rewardedAd is
    // empty and the first network counts as not ready.
    if (rewardedAd) {
        rewardedAd->destroy();
        rewardedAd.reset();
    }
    log().info("Loading the rewarded ad.");
    ads().first().load_rewarded(
        rewarded_Ad_ID, tt::AdRequest{},
        [self = tt::Ref<admanager>(this)](std::shared_ptr<tt::RewardedAd> ad,
                                          std::optional<tt::AdError> error) {
            admanager* service = self.get();
            if (service == nullptr) {
                return;
            }
            if (error || !ad) {
                log().error("Rewarded ad failed to load an ad with error : " +
                            (error ? error->text() : std::string("no ad")));
                return;
            }
            log().info("Rewarded ad loaded with response : " + ad->response_info());
            // Two requests can be under way at once, each having found nothing to destroy; the
            // later answer then replaces the ad that the earlier one stored.
            if (service->rewardedAd) {
                service->rewardedAd->destroy();  // at most one ad is held
            }
            // The handlers are attached before the move, which leaves ad empty.
            service->subscribe(*ad);
            service->rewardedAd = std::move(ad);
        });
}

void admanager::subscribe(tt::RewardedAd& ad) {
    // The closing handler needs the service and so takes a Ref; the others only log and capture
    // nothing.
    const tt::Ref<admanager> self(this);
    ad.on_paid = [](std::int64_t value, const std::string& currency) {
        log().info("Rewarded ad paid " + std::to_string(value) + " " + currency + ".");
    };
    ad.on_impression_recorded = [] { log().info("Rewarded ad recorded an impression."); };
    ad.on_clicked = [] { log().info("Rewarded ad was clicked."); };
    ad.on_full_screen_opened = [] { log().info("Rewarded ad full screen content opened."); };
    ad.on_full_screen_closed = [self] {
        if (admanager* service = self.get()) {
            service->RequestRewardVideo();  // the next video is ready before the player asks
        }
        log().info("Rewarded ad full screen content closed.");
    };
    ad.on_full_screen_failed = [](const tt::AdError& error) {
        log().error("Rewarded ad failed to open full screen content with error : " + error.text());
    };
}

void admanager::LoadRewardAd() {
    log().info("Loading Ad: " + _RewardAdUnitId);
    ads().second().load(_RewardAdUnitId, listener_);
}

void admanager::ShowRewardedVideAdGeneric(std::function<void()> action) {
    // The second network's completion report carries no action, so a copy is kept here for it. It
    // must be taken before action is moved from below.
    completeAction = action;
    // The first flag wins when both are set; with neither set nothing is shown.
    if (FirstNetworkPriorityRewarded) {
        log().error("Ads Calling");
        if (rewardedAd && rewardedAd->can_show()) {
            ShowFirstNetworkRewarded(std::move(action));
        } else {
            // Loads a first-network ad for a later request while the second network serves this
            // one.
            RequestRewardVideo();
            ShowSecondNetworkRewardedVideo();
        }
        log().error("Ads Calling");
    } else if (SecondNetworkPriorityRewarded) {
        if (secondNetworkRewarded) {
            ShowSecondNetworkRewardedVideo();
        } else {
            ShowFirstNetworkRewarded(std::move(action));
        }
    }
}

void admanager::ShowFirstNetworkRewarded(std::function<void()> action) {
    // Tested again because the second-priority path comes here without checking. When no ad is
    // ready this only starts a load, and the action does not run.
    if (!rewardedAd || !rewardedAd->can_show()) {
        RequestRewardVideo();
        log().info("Rewarded Video ad not loaded");
        return;
    }
    // The callback owns the action and uses nothing of the service, so it does not depend on the
    // service still being there.
    rewardedAd->show([action = std::move(action)](const tt::AdReward& reward) {
        if (action) {
            action();
        }
        std::ostringstream amount;
        amount << reward.amount;
        log().info("Rewarded ad rewarded the user. Type: " + reward.type +
                   ", amount: " + amount.str() + ".");
    });
}

void admanager::ShowSecondNetworkRewardedVideo() {
    log().error("Second network rewarded video requested");
    // An ad that is not ready is only requested; the video does not start by itself once it has
    // loaded, so the player has to ask again.
    if (!secondNetworkRewarded) {
        log().info("Rewarded video is not ready at the moment! Please try again later!");
        LoadRewardAd();
        return;
    }
    ads().second().show(_RewardAdUnitId, listener_);
}

void admanager::rewarded_placement_completed() {
    log().info("Second network rewarded video completed.");
    // A copy runs, so that an action that asks for another video may replace completeAction.
    if (const std::function<void()> action = completeAction) {
        action();
    }
    // The ad just watched is used up: the flag stays down until on_ad_loaded reports the next one.
    secondNetworkRewarded = false;
    LoadRewardAd();
}

// The clone is built afresh and takes over no ad, listener or pending action; if it wakes while
// another instance is registered, awake() removes it.
std::unique_ptr<tt::Component> admanager::clone() const {
    return std::make_unique<admanager>();
}

}  // namespace game
