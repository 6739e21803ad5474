#include "engine/core/RoutineScheduler.hpp"

#include <algorithm>

#include "engine/core/Object.hpp"

namespace tt {

namespace {
// Frame times are sums of 1/60 s steps; a small tolerance keeps a 0.15 s wait at nine frames.
constexpr double time_tolerance = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    clear();
}

void RoutineScheduler::start(Routine routine, Object& owner, double now, std::uint64_t frame) {
    Entry entry{routine.release(), &owner, owner.liveness(), next_order_++, now, frame};
    if (!entry.handle) {
        return;
    }
    ++resuming_depth_;
    entry.handle.resume();
    --resuming_depth_;
    if (entry.handle.done()) {
        entry.handle.destroy();
        return;
    }
    entry.wake_at = now + entry.handle.promise().delay;
    entry.suspended_frame = frame;
    entries_.push_back(entry);
}

void RoutineScheduler::step(Entry& entry, double now, std::uint64_t frame) {
    ++resuming_depth_;
    entry.handle.resume();
    --resuming_depth_;
    if (entry.handle.done()) {
        entry.cancelled = true;
        return;
    }
    entry.wake_at = now + entry.handle.promise().delay;
    entry.suspended_frame = frame;
}

void RoutineScheduler::resume_due(double now, std::uint64_t frame) {
    // Routines started while we resume are appended; the count taken here leaves them for a
    // later frame. Entries are addressed by index because the vector may grow meanwhile.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].cancelled || entries_[i].owner_alive.expired()) {
            entries_[i].cancelled = true;
            continue;
        }
        if (entries_[i].suspended_frame >= frame || entries_[i].wake_at > now + time_tolerance) {
            continue;
        }
        Entry copy = entries_[i];
        step(copy, now, frame);
        // A routine may have cancelled itself (hid its own object) while it ran.
        copy.cancelled = copy.cancelled || entries_[i].cancelled;
        entries_[i] = copy;
    }
    sweep();
}

void RoutineScheduler::cancel_owned_by(const Object& owner) {
    for (Entry& entry : entries_) {
        if (entry.owner == &owner) {
            entry.cancelled = true;
        }
    }
    if (resuming_depth_ == 0) {
        sweep();
    }
}

void RoutineScheduler::sweep() {
    if (resuming_depth_ > 0) {
        return;
    }
    std::erase_if(entries_, [](Entry& entry) {
        if (entry.cancelled) {
            entry.handle.destroy();
            return true;
        }
        return false;
    });
}

void RoutineScheduler::clear() {
    for (Entry& entry : entries_) {
        entry.handle.destroy();
    }
    entries_.clear();
}

std::size_t RoutineScheduler::running() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return !e.cancelled; }));
}

}  // namespace tt
