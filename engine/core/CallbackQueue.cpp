/*
 * Holds posted calls until a later frame whose time has reached their due time, then runs them.
 */
#include "engine/core/CallbackQueue.hpp"

#include <utility>

namespace tt {

void CallbackQueue::post(double seconds, std::function<void()> call) {
    calls_.push_back({now_ + seconds, frame_, std::move(call)});
}

void CallbackQueue::run_due(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
    std::vector<Pending> due;
    std::vector<Pending> later;
    for (Pending& pending : calls_) {
        const bool ready = pending.posted_frame < frame && pending.due <= now + 1e-9;
        (ready ? due : later).push_back(std::move(pending));
    }
    // Replaced before any call runs, so what a call posts joins the waiting ones and survives.
    calls_ = std::move(later);
    for (Pending& pending : due) {
        pending.call();
    }
}

}  // namespace tt
