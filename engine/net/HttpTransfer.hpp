#pragma once

#include <atomic>
#include <cstdint>

namespace tt {

// The live side of one request: the worker thread counts the bytes as they arrive and the
// main thread reads them for a progress display, or asks the request to stop.
class HttpTransfer {
public:
    std::uint64_t received() const { return received_.load(std::memory_order_relaxed); }
    // The size the server announced; 0 while it is unknown.
    std::uint64_t expected() const { return expected_.load(std::memory_order_relaxed); }
    // 0 to 1 while the size is known, 0 otherwise.
    float progress() const;

    // The worker drops the request and closes its connection at its next turn (within a tenth
    // of a second); its completion then never runs.
    void cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

private:
    friend class HttpWorker;
    std::atomic<std::uint64_t> received_{0};
    std::atomic<std::uint64_t> expected_{0};
    std::atomic<bool> cancelled_{false};
};

}  // namespace tt
