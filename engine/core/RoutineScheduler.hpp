#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Routine.hpp"

namespace tt {

class Object;

// Keeps the running routines. Each frame, after the frame steps, every routine whose wait has
// ended resumes, in the order in which the routines were started; a routine belongs to an
// object and is dropped when that object is deactivated or destroyed.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine until its first wait, then keeps it. `now` is the frame's time.
    void start(Routine routine, Object& owner, double now, std::uint64_t frame);
    // Resumes every routine whose wait has ended by `now`.
    void resume_due(double now, std::uint64_t frame);
    // Drops the routines of `owner` (and only those).
    void cancel_owned_by(const Object& owner);
    void clear();

    std::size_t running() const;

private:
    struct Entry {
        Routine::Handle handle;
        const Object* owner;
        std::weak_ptr<int> owner_alive;
        std::uint64_t order;
        double wake_at;
        std::uint64_t suspended_frame;
        bool cancelled = false;
    };
    void step(Entry& entry, double now, std::uint64_t frame);
    void sweep();

    std::vector<Entry> entries_;  // kept in start order
    std::uint64_t next_order_ = 0;
    int resuming_depth_ = 0;
};

}  // namespace tt
