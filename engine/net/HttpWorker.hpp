#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpTransfer.hpp"

namespace tt {

// The one network thread of the game. Requests are queued from the main thread and carried
// out together by libcurl on the worker; when one ends, its response waits until the main
// thread calls deliver(), which runs its completion there. Game code therefore never sees
// another thread: downloads and REST writes are polled or called back within a frame.
class HttpWorker {
public:
    using Completion = std::function<void(HttpResponse&&)>;

    HttpWorker();
    // Stops the thread; requests still running are dropped without their completions.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Starts the request; `done` later runs on the main thread, inside deliver().
    std::shared_ptr<HttpTransfer> submit(HttpRequest request, Completion done);
    // Main thread, once a frame: runs the completions of the requests that ended since.
    void deliver();
    // Requests submitted whose completions have not run yet.
    std::size_t pending() const;

private:
    struct Job;
    void run();
    void wake();
    void end_cancelled_and_silent(void* multi, std::vector<std::unique_ptr<Job>>& running);

    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> queued_;    // submitted, not yet on the worker
    std::vector<std::unique_ptr<Job>> finished_;  // ended, completions not yet run
    std::size_t pending_ = 0;
    bool stopping_ = false;
    void* multi_ = nullptr;  // the CURLM of the worker, made before the thread starts
    std::thread thread_;
};

}  // namespace tt
