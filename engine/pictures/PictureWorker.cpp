/*
 * Runs queued picture sources on one thread, passing each from waiting_ through running_ to
 * results_. The mutex guards all three but is released while a source runs, so the main thread can
 * queue and collect during a slow decode.
 */
#include "engine/pictures/PictureWorker.hpp"

#include <algorithm>
#include <utility>

namespace tt {

// The thread may enter run() at once, so thread_ must stay the last member, after all that run()
// uses.
PictureWorker::PictureWorker() : thread_([this] { run(); }) {}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void PictureWorker::queue(std::uint64_t serial, std::string name, PictureSource source) {
    {
        std::lock_guard lock(mutex_);
        waiting_.push_back({serial, std::move(name), std::move(source)});
    }
    wake_.notify_one();
}

std::optional<PictureWorker::Result> PictureWorker::claim(std::uint64_t serial) {
    std::unique_lock lock(mutex_);
    const auto queued = std::find_if(waiting_.begin(), waiting_.end(),
                                     [serial](const Job& job) { return job.serial == serial; });
    if (queued != waiting_.end()) {
        // Withdrawn under the lock, so the worker cannot start it as well.
        waiting_.erase(queued);
        return std::nullopt;
    }
    // Other jobs may finish first; the wait ends only when this serial is no longer running.
    done_.wait(lock, [&] { return running_ != serial; });
    const auto found = std::find_if(results_.begin(), results_.end(),
                                    [serial](const Result& r) { return r.serial == serial; });
    if (found == results_.end()) {
        return std::nullopt;
    }
    Result result = std::move(*found);
    results_.erase(found);
    return result;
}

std::vector<PictureWorker::Result> PictureWorker::finished() {
    std::lock_guard lock(mutex_);
    return std::exchange(results_, {});
}

void PictureWorker::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) {
            return;
        }
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        running_ = job.serial;
        lock.unlock();
        Result result{job.serial, std::move(job.name), nullptr, {}};
        result.picture = job.source(result.name, &result.why);
        job.source = nullptr;  // what it captured goes before the main thread is told
        lock.lock();
        // Stored before running_ is cleared, in one locked stretch, so a waiting claim() finds the
        // result.
        results_.push_back(std::move(result));
        running_.reset();
        done_.notify_all();
    }
}

}  // namespace tt
