/*
 * Imitates a network that keeps its ads by placement name and reports to a listener instead of
 * returning ad objects. A load puts the placement into loaded_, show() requires it there, and a
 * show watched to the end takes it out. Listeners are held weakly and locked only on delivery, so
 * one that has gone misses its news while the network's own state still changes.
 */
#include "engine/ads/DemoSecondNetwork.hpp"

#include <utility>

#include "engine/ads/DemoAdOutcomes.hpp"
#include "engine/ads/DemoAdScreens.hpp"
#include "engine/ads/DemoTimes.hpp"
#include "engine/ads/DemoVideo.hpp"
#include "engine/core/CallbackQueue.hpp"

namespace tt {

void DemoSecondNetwork::tell(const Listener& listener,
                             std::function<void(SecondAdNetworkListener&)> news) {
    calls_.post(0.0, [listener, news = std::move(news)] {
        if (auto alive = listener.lock()) {
            news(*alive);
        }
    });
}

void DemoSecondNetwork::initialize(const std::string& game_id, bool, Listener listener) {
    calls_.post(demo_times::start, [this, game_id, listener] {
        auto alive = listener.lock();
        // An empty id leaves the network not initialized, so later loads fail with NotInitialized
        // until a call with a proper id succeeds.
        if (game_id.empty()) {
            if (alive) {
                alive->on_initialization_failed(SecondNetworkError::InvalidArgument,
                                                "the game id is empty");
            }
            return;
        }
        initialized_ = true;
        if (alive) {
            alive->on_initialization_complete();
        }
    });
}

void DemoSecondNetwork::load(const std::string& placement, Listener listener) {
    // Whether a video is found is fixed now, but the start is checked when the answer is due. A
    // load called right after initialize() can therefore succeed: the start takes 0.3 seconds and
    // the load 1.0.
    const bool fills = outcomes_.second_loads;
    calls_.post(demo_times::load, [this, placement, listener, fills] {
        auto alive = listener.lock();
        if (!initialized_) {
            if (alive) {
                alive->on_ad_failed_to_load(placement, SecondNetworkError::NotInitialized,
                                            "the network is not initialized");
            }
        } else if (!fills) {
            if (alive) {
                alive->on_ad_failed_to_load(placement, SecondNetworkError::NoFill,
                                            "no video to serve for this placement");
            }
        } else {
            // Recorded even when the listener is gone, so the placement can be shown all the same.
            // Loading it twice still leaves one entry, good for one completed show.
            loaded_.insert(placement);
            if (alive) {
                alive->on_ad_loaded(placement);
            }
        }
    });
}

void DemoSecondNetwork::show(const std::string& placement, Listener listener) {
    if (!loaded_.contains(placement) || screens_.video_on_show() != nullptr) {
        // Tells the two refusals apart: a loaded placement was blocked by a running video and
        // stays loaded, while one that is not loaded needs a load first.
        const bool ready = loaded_.contains(placement);
        tell(listener, [placement, ready](SecondAdNetworkListener& heard) {
            heard.on_show_failure(
                placement, ready ? SecondNetworkError::Internal : SecondNetworkError::NotReady,
                ready ? "another video is on the screen" : "the placement is not loaded");
        });
        return;
    }
    tell(listener, [placement](SecondAdNetworkListener& heard) { heard.on_show_start(placement); });
    screens_.video().play("Second Network · demo", [this, placement, listener](bool watched) {
        // After a completed show the next one fails with NotReady until a new load; after a
        // skipped show it can start at once.
        if (watched) {
            loaded_.erase(placement);
        }
        const ShowCompletion state = watched ? ShowCompletion::Completed : ShowCompletion::Skipped;
        tell(listener, [placement, state](SecondAdNetworkListener& heard) {
            heard.on_show_complete(placement, state);
        });
    });
}

}  // namespace tt
