/*
 * Runs the pretend video from the scene clock and reports its end once. A stored callback means a
 * video is playing: play() sets it, and update() and finish() do nothing without it.
 */
#include "engine/ads/DemoVideo.hpp"

#include <cmath>
#include <utility>

#include "engine/core/Clock.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"

namespace tt {

void DemoVideo::play(std::string network_name, std::function<void(bool watched)> ended) {
    ended_ = std::move(ended);
    elapsed_ = 0.0;
    if (network != nullptr) {
        network->text = std::move(network_name);
    }
    show_time();
    object().set_active(true);
}

void DemoVideo::finish(bool watched) {
    if (!ended_) {
        return;
    }
    // Taken out before the call, so the callback finds the overlay free and may start another
    // video.
    auto ended = std::exchange(ended_, {});
    object().set_active(false);
    ended(watched);
}

void DemoVideo::update() {
    if (!ended_) {
        return;
    }
    elapsed_ += object().scene()->clock().dt();
    if (elapsed_ >= length_seconds) {
        finish(true);
        return;
    }
    show_time();
}

void DemoVideo::show_time() {
    if (countdown != nullptr) {
        // Rounded up, so the count shows 0 at no point of play: 1.2 seconds in, 3.8 remain and it
        // reads 4, with the bar at 0.24.
        countdown->text = std::to_string(static_cast<int>(std::ceil(length_seconds - elapsed_)));
    }
    if (progress != nullptr) {
        progress->set_value(static_cast<float>(elapsed_ / length_seconds));
    }
}

}  // namespace tt
