/*
 * Imitates a network that must be started before it serves ads. Each load settles its result when
 * it is called and delivers it through the queue after the load time, as either a new ad or an
 * error.
 */
#include "engine/ads/DemoFirstNetwork.hpp"

#include <utility>

#include "engine/ads/DemoAdOutcomes.hpp"
#include "engine/ads/DemoRewardedAd.hpp"
#include "engine/ads/DemoTimes.hpp"
#include "engine/core/CallbackQueue.hpp"

namespace tt {

void DemoFirstNetwork::initialize(std::function<void()> on_complete) {
    calls_.post(demo_times::start, [this, on_complete = std::move(on_complete)] {
        // Set before the callback runs, so the callback may load an ad straight away.
        initialized_ = true;
        on_complete();
    });
}

void DemoFirstNetwork::load_rewarded(const std::string& unit_id, const AdRequest&, LoadDone done) {
    // Refused loads use up a number too: if load 1 fails, the next ad is #2.
    const int serial = ++loads_;
    std::optional<AdError> refused;
    // The first reason that applies wins, so an empty unit id before the start reports the missing
    // start.
    if (!initialized_) {
        refused = AdError{0, "The network is not initialized."};
    } else if (unit_id.empty()) {
        refused = AdError{8, "Invalid ad unit id."};
    } else if (!outcomes_.first_loads) {
        refused = AdError{3, "No fill."};
    }
    if (refused) {
        calls_.post(demo_times::load,
                    [done = std::move(done), refused] { done(nullptr, refused); });
        return;
    }
    calls_.post(demo_times::load, [this, serial, done = std::move(done)] {
        done(std::make_shared<DemoRewardedAd>(calls_, screens_, serial), std::nullopt);
    });
}

}  // namespace tt
