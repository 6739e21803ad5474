/*
 * Presents a frame, then sleeps until one refresh interval after the previous one was due or done.
 */
#include "app/FramePacer.hpp"

#include <algorithm>
#include <thread>

#include "engine/render/Window.hpp"

void FramePacer::present() {
    using std::chrono::steady_clock;
    window_.present();
    const auto due = last_ + std::chrono::duration_cast<steady_clock::duration>(
                                 std::chrono::duration<double>(window_.refresh_interval()));
    std::this_thread::sleep_until(due);
    // A late frame restarts the schedule from now, so lost time is not made up by a burst of
    // frames.
    last_ = std::max(due, steady_clock::now());
}
