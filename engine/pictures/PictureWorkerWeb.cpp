#include "engine/pictures/PictureWorker.hpp"

#include <algorithm>
#include <utility>

// A browser page without threads has no worker: the queue is decoded on the main thread, one
// picture each time the results are collected (once a frame), so that a screen full of new
// pictures spreads its decoding over frames instead of stalling one.
namespace tt {

PictureWorker::PictureWorker() = default;

PictureWorker::~PictureWorker() = default;

void PictureWorker::queue(std::uint64_t serial, std::string name, PictureSource source) {
    waiting_.push_back({serial, std::move(name), std::move(source)});
}

std::optional<PictureWorker::Result> PictureWorker::claim(std::uint64_t serial) {
    const auto queued = std::find_if(waiting_.begin(), waiting_.end(),
                                     [serial](const Job& job) { return job.serial == serial; });
    if (queued != waiting_.end()) {
        waiting_.erase(queued);
        return std::nullopt;
    }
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
    if (!waiting_.empty()) {
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        Result result{job.serial, std::move(job.name), nullptr, {}};
        result.picture = job.source(result.name, &result.why);
        results_.push_back(std::move(result));
    }
    return std::exchange(results_, {});
}

}  // namespace tt
