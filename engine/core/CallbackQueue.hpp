#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace tt {

// Calls that the platform hands back to the game: an SDK reports on the main thread, never
// inside the call that asked it, but at the start of a later frame. Calls due in the same frame
// run in the order they were posted.
class CallbackQueue {
public:
    // Runs `call` in the first frame after this one whose time has reached now + seconds.
    void post(double seconds, std::function<void()> call);
    // Runs every call that is due; calls posted meanwhile wait for a later frame.
    void run_due(double now, std::uint64_t frame);
    std::size_t pending() const { return calls_.size(); }

private:
    struct Pending {
        double due;
        std::uint64_t posted_frame;
        std::function<void()> call;
    };
    std::vector<Pending> calls_;  // in posting order
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace tt
