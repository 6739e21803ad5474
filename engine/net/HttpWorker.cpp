/*
 * Carries out HTTP requests with libcurl on one thread and hands the results to the thread that
 * calls deliver(). submit() wraps a request in a Job and queues it; run() prepares it, drives it
 * with the others through one multi handle and moves it to finished_, from which deliver() takes
 * it. The mutex guards the two queues, the pending count and the stop flag, while the jobs under
 * way belong to run() alone. Cancelled jobs pass through finished_ too, so the count comes down
 * for them as well.
 */
#include "engine/net/HttpWorker.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <string>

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

// "300", or "1.5" for a limit that is not whole seconds.
std::string seconds_text(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    std::string text = std::to_string(ms / 1000);
    if (const auto rest = ms % 1000; rest != 0) {
        // Adding 1000 keeps the leading zeros of the fraction: 1050 ms leaves a rest of 50, which
        // becomes "1050", then "050", then "05", so the text is "1.05".
        std::string fraction = std::to_string(1000 + rest).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text;
}

}  // namespace

// libcurl is given pointers to the job itself, its error buffer and its request body, so a job
// must stay at one address while its handle lives. The queues therefore pass unique_ptrs around
// and leave the Job where it is.
struct HttpWorker::Job {
    using Time = std::chrono::steady_clock::time_point;

    HttpRequest request;
    Completion done;
    std::shared_ptr<HttpTransfer> transfer;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    bool over_size = false;
    Time last_byte;  // when the answer last moved, or the request started

    ~Job() {
        curl_slist_free_all(headers);
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
    }

    static std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
        auto& job = *static_cast<Job*>(user);
        const std::size_t bytes = size * count;
        // Checked before the append, so the body cannot grow past the cap: with max_bytes at 100
        // and 90 held, a chunk of 20 is refused whole.
        if (job.response.body.size() + bytes > job.request.limits.max_bytes) {
            job.over_size = true;
            return 0;  // libcurl ends the transfer with a write error
        }
        if (job.response.body.empty()) {
            job.make_room_for_announced_size();
        }
        job.response.body.append(data, bytes);
        job.transfer->received_.store(job.response.body.size(), std::memory_order_relaxed);
        job.last_byte = std::chrono::steady_clock::now();
        return bytes;
    }

    // The whole body in one allocation when the server announced its size, rather than one
    // that keeps doubling and leaves its earlier copies to the allocator.
    void make_room_for_announced_size() {
        curl_off_t announced = -1;
        // A length that is unknown (-1) or above the cap reserves nothing; the string then grows
        // as chunks come.
        if (curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
            announced > 0 && static_cast<std::uint64_t>(announced) <= request.limits.max_bytes) {
            response.body.reserve(static_cast<std::size_t>(announced));
        }
    }

    // Header lines count as movement too and restart the stall clock. A return other than the full
    // size would make libcurl abort the transfer.
    static std::size_t on_header(char*, std::size_t size, std::size_t count, void* user) {
        static_cast<Job*>(user)->last_byte = std::chrono::steady_clock::now();
        return size * count;
    }

    static int on_progress(void* user, curl_off_t total, curl_off_t, curl_off_t, curl_off_t) {
        auto& job = *static_cast<Job*>(user);
        if (total > 0) {
            job.transfer->expected_.store(static_cast<std::uint64_t>(total),
                                          std::memory_order_relaxed);
        }
        return 0;
    }

    // The answer has said nothing for longer than the request allows.
    bool silent_too_long(Time now) const { return now - last_byte > request.limits.stall; }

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
        // Without this libcurl may use signals to time out name lookups, which does not suit a
        // process with several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT,
                         static_cast<long>(limits.connect_timeout.count()));
        // Refuses an announced size over the cap before the body is read; on_body catches answers
        // that announce none.
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(limits.max_bytes));
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Job::on_body);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Job::on_header);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Job::on_progress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
        // A body set through POSTFIELDS makes the request a POST, and CUSTOMREQUEST replaces only
        // the method word, so a PUT with a body goes out as PUT.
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
        // Silence is measured from here, so time spent connecting counts toward the stall limit
        // and time spent in the queue does not.
        last_byte = std::chrono::steady_clock::now();
        return true;
    }

    void finish(CURLcode code) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        // Tested first, because a refusal by on_body arrives here as a plain write error, which
        // would hide the real reason.
        if (over_size || code == CURLE_FILESIZE_EXCEEDED) {
            response.error =
                "the answer is larger than " + std::to_string(request.limits.max_bytes) + " bytes";
        } else if (code != CURLE_OK) {
            response.error = error[0] != '\0' ? error : curl_easy_strerror(code);
        } else if (response.status < 200 || response.status > 299) {
            // Rest::send compares against this exact text to tell an HTTP refusal from a broken
            // transfer, so the two must change together.
            response.error = "HTTP " + std::to_string(response.status);
        }
        response.ok = response.error.empty();
    }

    // The status may already be 200 if the headers came before the silence; ok keeps its default
    // of false.
    void finish_silent() {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.error = "no data for " + seconds_text(request.limits.stall) + " s";
    }
};

HttpWorker::HttpWorker() {
    init_curl_once();
}

HttpWorker::~HttpWorker() {
    {
        // The lock must end before wake(), which takes the same mutex and would deadlock.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake();
    // run() uses the multi handle until it returns, so the join has to precede the cleanup.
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
    // Cuts short a poll in progress, so the request starts at once instead of after up to 100 ms.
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
        // The jobs are taken out under the lock and completed without it, so a completion may
        // itself call submit(). The pending count falls before the completions run.
        ended.swap(finished_);
        pending_ -= ended.size();
    }
    for (auto& job : ended) {
        // A request cancelled after it ended, even by an earlier completion in this batch, is
        // still dropped here.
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
    // Read without the lock, because submit() sets multi_ before it starts this thread and the
    // destructor cleans it up only after the join.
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
            // Runs outside the lock, so submit() and deliver() do not wait for it; the other
            // transfers stand still meanwhile, as this thread drives them all.
            if (job->response.ok && job->request.on_arrival) {
                job->request.on_arrival(job->response.body);
            }
            std::lock_guard lock(mutex_);
            finished_.push_back(std::move(job));
        }
        end_cancelled_and_silent(multi, running);
        // The timeout matters: cancel() only sets a flag and silence raises no event, so the loop
        // must come round by itself to notice either.
        curl_multi_poll(multi, nullptr, 0, poll_ms, nullptr);
    }
    // The easy handles leave the multi handle here, before ~Job cleans them up.
    for (auto& job : running) {
        curl_multi_remove_handle(multi, job->easy);
    }
}

// A cancelled request lets go of its connection at once, and so does one whose answer has gone
// silent; removing a transfer that has not ended closes its connection.
void HttpWorker::end_cancelled_and_silent(void* multi, std::vector<std::unique_ptr<Job>>& running) {
    const Job::Time now = std::chrono::steady_clock::now();
    for (auto it = running.begin(); it != running.end();) {
        Job& job = **it;
        const bool cancelled = job.transfer->cancelled();
        if (!cancelled && !job.silent_too_long(now)) {
            ++it;
            continue;
        }
        curl_multi_remove_handle(as_multi(multi), job.easy);
        if (!cancelled) {
            job.finish_silent();
        }
        // Moved out first, since erase() would otherwise destroy the job before it reaches
        // finished_.
        std::unique_ptr<Job> ended = std::move(*it);
        it = running.erase(it);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(ended));
    }
}

}  // namespace tt
