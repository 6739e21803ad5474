#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"

namespace tt {

class ProgressBar;
class Text;

// The "video" of the demo ad networks: a full-screen overlay that counts five seconds down,
// fills its bar and names the network. The player may close it early, which earns nothing.
class DemoVideo : public ComponentOf<DemoVideo> {
public:
    static constexpr double length_seconds = 5.0;

    Text* network = nullptr;  // set by the overlay's builder
    Text* countdown = nullptr;
    ProgressBar* progress = nullptr;

    // Shows the overlay and plays; `ended(true)` once the video has run to its end,
    // `ended(false)` when it was closed before.
    void play(std::string network_name, std::function<void(bool watched)> ended);
    bool playing() const { return static_cast<bool>(ended_); }
    // Ends the video on show: watched to the end, or left early.
    void finish(bool watched);

    void update() override;

private:
    void show_time();

    double elapsed_ = 0.0;
    std::function<void(bool)> ended_;
};

}  // namespace tt
