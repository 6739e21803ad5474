/*
 * Plays one rewarded ad on the shared video overlay and turns its end into the events of the ad
 * interface. Events pass through report(), so handlers run from the queue and not inside show().
 */
#include "engine/ads/DemoRewardedAd.hpp"

#include <utility>

#include "engine/ads/DemoAdScreens.hpp"
#include "engine/ads/DemoVideo.hpp"
#include "engine/core/CallbackQueue.hpp"

namespace tt {

namespace {
constexpr std::int64_t paid_micros = 12000;  // what an impression earns the publisher
}  // namespace

// The shared pointer keeps the ad alive until the event has run, even if its owner lets go. The
// destroyed flag is checked on delivery, so destroy() also silences events already queued, the
// reward among them.
void DemoRewardedAd::report(std::function<void(DemoRewardedAd&)> event) {
    calls_.post(0.0, [self = shared_from_this(), event = std::move(event)] {
        if (!self->destroyed_) {
            event(*self);
        }
    });
}

void DemoRewardedAd::show(std::function<void(const AdReward&)> on_reward) {
    if (!can_show() || screens_.video_on_show() != nullptr) {
        const AdError error{
            1, shown_ ? "The ad has already been shown." : "Another ad is on the screen."};
        report([error](DemoRewardedAd& ad) {
            if (ad.on_full_screen_failed) {
                ad.on_full_screen_failed(error);
            }
        });
        return;
    }
    // Set only past the check above, so an ad refused because another video was playing can still
    // be shown later.
    shown_ = true;
    screens_.video().play("First Network · demo", [self = shared_from_this(),
                                                   on_reward = std::move(on_reward)](bool watched) {
        // The reward is queued ahead of the close, as the interface promises; a video left early
        // queues only the close.
        if (watched) {
            self->report([on_reward](DemoRewardedAd&) {
                if (on_reward) {
                    on_reward(AdReward{"coins", 1.0});
                }
            });
        }
        self->report([](DemoRewardedAd& ad) {
            if (ad.on_full_screen_closed) {
                ad.on_full_screen_closed();
            }
        });
    });
    report([](DemoRewardedAd& ad) {
        if (ad.on_full_screen_opened) {
            ad.on_full_screen_opened();
        }
        if (ad.on_impression_recorded) {
            ad.on_impression_recorded();
        }
        if (ad.on_paid) {
            ad.on_paid(paid_micros, "USD");
        }
    });
}

std::string DemoRewardedAd::response_info() const {
    return "demo rewarded ad #" + std::to_string(serial_);
}

}  // namespace tt
