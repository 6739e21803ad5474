#include "engine/net/HttpWorker.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

namespace tt {

namespace {

constexpr int poll_ms = 100;  // how long the worker sleeps when nothing moves and nobody wakes it
constexpr long max_redirects = 5;

void init_curl_once() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

CURLM* as_multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

}  // namespace

struct HttpWorker::Job {
    HttpRequest request;
    Completion done;
    std::shared_ptr<HttpTransfer> transfer;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool over_size = false;

    ~Job() {
        curl_slist_free_all(headers);
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }

    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
        auto& job = *static_cast<Job*>(user);
        const std::size_t bytes = size * count;
        if (job.response.body.size() + bytes > job.request.limits.max_bytes) {
            job.over_size = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        if (job.response.body.empty()) {
            job.make_room_for_announced_size();
        }
        job.response.body.append(data, bytes);
        job.transfer->received_.store(job.response.body.size(), std::memory_order_relaxed);
        return bytes;
    }

    // The whole body in one allocation when the server announced its size, rather than one
    // that keeps doubling and leaves its earlier copies to the allocator.
    void make_room_for_announced_size() {
        curl_off_t announced = -1;
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > 0 && static_cast<std::uint64_t>(announced) <= request.limits.max_bytes) {
            response.body.reserve(static_cast<std::size_t>(announced));
        }
    }

    static int on_progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto& job = *static_cast<Job*>(user);
        if (total > 0) {
            job.transfer->expected_.store(static_cast<std::uint64_t>(total),
                                          std::memory_order_relaxed);
        }
        return job.transfer->cancelled() ? 1 : 0;  // non-zero aborts the transfer
    }

    bool prepare() {
        easy = curl_easy_init();
        if (easy == nullptr) {
            return false;
        }
        const HttpLimits& limits = request.limits;
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, max_redirects);
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(limits.connect_timeout.count()));
        // Fewer than one byte a second over the stall time ends the request.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.stall.count()));
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.max_bytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::on_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Job::on_progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        if (request.method != "GET") {
            curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
        }
        if (!request.body.empty()) {
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(request.body.size()));
        }
        for (const std::string& header : request.headers) {
            headers = curl_slist_append(headers, header.c_str());
        }
        if (headers != nullptr) {
            curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        }
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        return true;
    }

    void finish(CURLcode code) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        if (over_size || code == CURLE_FILESIZE_EXCEEDED) {
            response.error =
                "the answer is larger than " + std::to_string(request.limits.max_bytes) + " bytes";
        } else if (code == CURLE_OPERATION_TIMEDOUT && response.status != 0) {
            response.error = "no data for " + std::to_string(request.limits.stall.count()) + " s";
        } else if (code != CURLE_OK) {
            response.error = error[0] != '\0' ? error : curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            response.error = "HTTP " + std::to_string(response.status);
        }
        response.ok = response.error.empty();
    }
};

HttpWorker::HttpWorker() {
    init_curl_once();
}

HttpWorker::~HttpWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    if (thread_.joinable()) {
        thread_.join();
    }
    if (multi_ != nullptr) {
        curl_multi_cleanup(as_multi(multi_));
    }
}

std::shared_ptr<HttpTransfer> HttpWorker::submit(HttpRequest request, Completion done) {
    auto job = std::make_unique<Job>();
    job->request = std::move(request);
    job->done = std::move(done);
    job->transfer = std::make_shared<HttpTransfer>();
    std::shared_ptr<HttpTransfer> transfer = job->transfer;
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
        ++pending_;
        if (!thread_.joinable()) {
            // The thread starts with the first request, so a game that never goes online runs
            // without it.
            multi_ = curl_multi_init();
            thread_ = std::thread([this] { run(); });
        }
    }
    wake();
    return transfer;
}

void HttpWorker::wake() {
    std::lock_guard lock(mutex_);
    if (multi_ != nullptr) {
        curl_multi_wakeup(as_multi(multi_));
    }
}

void HttpWorker::deliver() {
    std::vector<std::unique_ptr<Job>> ended;
    {
        std::lock_guard lock(mutex_);
        if (finished_.empty()) {
            return;
        }
        ended.swap(finished_);
        pending_ -= ended.size();
    }
    for (auto& job : ended) {
        if (job->done && !job->transfer->cancelled()) {
            job->done(std::move(job->response));
        }
    }
}

std::size_t HttpWorker::pending() const {
    std::lock_guard lock(mutex_);
    return pending_;
}

void HttpWorker::run() {
    CURLM* multi = as_multi(multi_);
    std::vector<std::unique_ptr<Job>> running;
    for (;;) {
        std::vector<std::unique_ptr<Job>> arrived;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) {
                break;
            }
            arrived.swap(queued_);
        }
        for (auto& job : arrived) {
            if (!job->prepare()) {
                job->response.error = "cannot start a transfer";
                std::lock_guard lock(mutex_);
                finished_.push_back(std::move(job));
                continue;
            }
            curl_multi_add_handle(multi, job->easy);
            running.push_back(std::move(job));
        }
        int still_running = 0;
        curl_multi_perform(multi, &still_running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            const auto found = std::find_if(running.begin(), running.end(), [&](const auto& job) {
                return job->easy == message->easy_handle;
            });
            if (found == running.end()) {
                continue;
            }
            std::unique_ptr<Job> job = std::move(*found);
            running.erase(found);
            curl_multi_remove_handle(multi, job->easy);
            job->finish(message->data.result);
            if (job->response.ok && job->request.on_arrival) {
                job->request.on_arrival(job->response.body);
            }
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(job));
        }
        curl_multi_poll(multi, nullptr, 0, poll_ms, nullptr);
    }
    for (auto& job : running) {
        curl_multi_remove_handle(multi, job->easy);
    }
}

}  // namespace tt
