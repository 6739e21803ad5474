#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/pictures/PictureSource.hpp"

namespace tt {

// One background thread that runs picture sources in the order they were queued and keeps the
// results until the main thread takes them. It never touches the cache: the main thread alone
// decides what is kept, so the results carry the serial number their request was given.
class PictureWorker {
public:
    struct Result {
        std::uint64_t serial = 0;
        std::string name;
        std::shared_ptr<Picture> picture;  // null when the source failed
        std::string why;
    };

    PictureWorker();
    ~PictureWorker();  // drops what is waiting, finishes the decode under way
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    void queue(std::uint64_t serial, std::string name, PictureSource source);
    // The result of request `serial`, taken at once: waits while the request is being decoded;
    // none when it had not started yet (it is then withdrawn, for the caller to decode itself).
    std::optional<Result> claim(std::uint64_t serial);
    // Every result that is done and not claimed.
    std::vector<Result> finished();

private:
    struct Job {
        std::uint64_t serial;
        std::string name;
        PictureSource source;
    };
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;  // a job arrived, or the worker should stop
    std::condition_variable done_;  // a job finished
    std::deque<Job> waiting_;
    std::optional<std::uint64_t> running_;
    std::vector<Result> results_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tt
