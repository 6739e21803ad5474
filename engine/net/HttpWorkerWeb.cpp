#include <emscripten/fetch.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/net/HttpWorker.hpp"

// In a browser page the browser's own fetch carries the requests: they run while the page
// waits for its next frame, and their callbacks only note how a request ended. The limits of a
// request are kept here, checked once a frame, as libcurl keeps them on the desktop: a
// connection that gives no answer, an answer that stops arriving, and one larger than allowed
// each end the request as failed. A page can reach another site only when that site's answers
// allow it (cross-origin resource sharing); a refusal reads as a transfer with no answer.
namespace tt {

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned short headers_received = 2;  // XMLHttpRequest.HEADERS_RECEIVED

}  // namespace

struct HttpWorker::Job {
    HttpRequest request;
    Completion done;
    std::shared_ptr<HttpTransfer> transfer;
    HttpResponse response;
    emscripten_fetch_t* fetch = nullptr;
    std::vector<const char*> header_fields;  // name, value, ..., null, as the fetch API takes them
    std::vector<std::string> header_texts;
    Clock::time_point started = Clock::now();
    Clock::time_point last_data = started;
    bool over_size = false;
    bool ended = false;

    void note_progress(const emscripten_fetch_t& now) {
        last_data = Clock::now();
        if (now.totalBytes > 0) {
            transfer->expected_.store(now.totalBytes, std::memory_order_relaxed);
        }
        const std::uint64_t arrived = now.dataOffset + now.numBytes;
        transfer->received_.store(arrived, std::memory_order_relaxed);
        over_size = over_size || arrived > request.limits.max_bytes ||
                    now.totalBytes > request.limits.max_bytes;
    }

    void end(const emscripten_fetch_t& now, bool success) {
        response.status = now.status;
        if (now.numBytes > request.limits.max_bytes) {
            over_size = true;
        }
        if (over_size) {
            response.error =
                "the answer is larger than " + std::to_string(request.limits.max_bytes) + " bytes";
        } else {
            response.body.assign(now.data, static_cast<std::size_t>(now.numBytes));
            transfer->received_.store(now.numBytes, std::memory_order_relaxed);
            if (now.status == 0) {
                response.error = "no answer from " + request.url;
            } else if (!success || now.status < 200 || now.status > 299) {
                response.error = "HTTP " + std::to_string(now.status);
            }
        }
        response.ok = response.error.empty();
        // The work on a whole answer (a pack's check) runs here, in the browser's callback
        // between two frames, where the desktop runs it on the network worker.
        if (response.ok && request.on_arrival) {
            request.on_arrival(response.body);
        }
        ended = true;
    }

    // Ends the request with `why` once a limit is passed, checked once a frame.
    bool past_a_limit() {
        const auto now = Clock::now();
        const HttpLimits& limits = request.limits;
        if (over_size) {
            response.error =
                "the answer is larger than " + std::to_string(limits.max_bytes) + " bytes";
        } else if (fetch->readyState < headers_received && now - started > limits.connect_timeout) {
            response.error = "no answer within " + std::to_string(limits.connect_timeout.count()) +
                             " s from " + request.url;
        } else if (now - last_data > limits.stall) {
            response.error =
                "no data for " +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::seconds>(limits.stall).count()) +
                " s";
        } else {
            return false;
        }
        response.ok = false;
        ended = true;
        return true;
    }

    static Job& of(emscripten_fetch_t* fetch) { return *static_cast<Job*>(fetch->userData); }
    static void on_success(emscripten_fetch_t* fetch) { of(fetch).end(*fetch, true); }
    static void on_error(emscripten_fetch_t* fetch) { of(fetch).end(*fetch, false); }
    static void on_progress(emscripten_fetch_t* fetch) { of(fetch).note_progress(*fetch); }

    void start() {
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        const std::size_t method_room = sizeof(attr.requestMethod) - 1;
        std::strncpy(attr.requestMethod, request.method.c_str(), method_room);
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.onsuccess = &Job::on_success;
        attr.onerror = &Job::on_error;
        attr.onprogress = &Job::on_progress;
        attr.userData = this;
        for (const std::string& header : request.headers) {
            const std::size_t colon = header.find(':');
            if (colon == std::string::npos) {
                continue;
            }
            const std::size_t value = header.find_first_not_of(' ', colon + 1);
            header_texts.push_back(header.substr(0, colon));
            header_texts.push_back(value == std::string::npos ? "" : header.substr(value));
        }
        for (const std::string& text : header_texts) {
            header_fields.push_back(text.c_str());
        }
        header_fields.push_back(nullptr);
        attr.requestHeaders = header_fields.data();
        if (!request.body.empty()) {
            attr.requestData = request.body.data();
            attr.requestDataSize = request.body.size();
        }
        fetch = emscripten_fetch(&attr, request.url.c_str());
        if (fetch == nullptr) {
            response.error = "cannot start a transfer";
            ended = true;
        }
    }

    void close() {
        if (fetch != nullptr) {
            emscripten_fetch_close(fetch);
            fetch = nullptr;
        }
    }
};

HttpWorker::HttpWorker() = default;

HttpWorker::~HttpWorker() {
    for (auto& job : queued_) {
        job->close();
    }
}

// queued_ holds the requests under way: the browser starts each as it is submitted.
std::shared_ptr<HttpTransfer> HttpWorker::submit(HttpRequest request, Completion done) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    job->transfer = std::make_shared<HttpTransfer>();
    std::shared_ptr<HttpTransfer> transfer = job->transfer;
    job->start();
    queued_.push_back(std::move(job));
    ++pending_;
    return transfer;
}

void HttpWorker::deliver() {
    for (auto& job : queued_) {
        if (job->transfer->cancelled()) {
            job->ended = true;
        } else if (!job->ended) {
            job->past_a_limit();
        }
    }
    const auto ended = std::stable_partition(queued_.begin(), queued_.end(),
                                             [](const auto& job) { return !job->ended; });
    std::move(ended, queued_.end(), std::back_inserter(finished_));
    queued_.erase(ended, queued_.end());
    std::vector<std::unique_ptr<Job>> done = std::exchange(finished_, {});
    pending_ -= done.size();
    for (auto& job : done) {
        job->close();
        if (job->done && !job->transfer->cancelled()) {
            job->done(std::move(job->response));
        }
    }
}

std::size_t HttpWorker::pending() const {
    return pending_;
}

}  // namespace tt
