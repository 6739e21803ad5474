#pragma once

#include <chrono>

namespace tt {
class Window;
}

// Presents the window's frame and, when the display did not wait for its refresh (no vertical
// sync, as under a virtual display), sleeps out the rest of the refresh, so that the frame loop
// keeps the display's pace instead of spinning.
class FramePacer {
public:
    explicit FramePacer(tt::Window& window) : window_(window) {}

    void present();

private:
    tt::Window& window_;
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};
