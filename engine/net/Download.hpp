#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/net/HttpRequest.hpp"
#include "engine/net/HttpTransfer.hpp"

namespace tt {

class HttpWorker;
class PlatformLog;

// A download of one address: a plain GET with no headers and no body, carried out on the
// network worker and polled from the main thread. It ends finished, with its bytes or failed;
// a failure (HTTP error, refused or dropped connection, a truncated or over-size answer, a
// stall) also writes a log line. Dropping the last reference stops the transfer.
class Download {
public:
    // `on_arrival` runs on the network worker once the whole answer is there (see HttpRequest);
    // what it leaves of the bytes is what bytes() gives.
    static std::shared_ptr<Download> start(HttpWorker& worker, PlatformLog& log, std::string url,
                                           HttpLimits limits = {},
                                           std::function<void(std::string& body)> on_arrival = {});
    ~Download();
    Download(const Download&) = delete;
    Download& operator=(const Download&) = delete;

    const std::string& url() const { return url_; }
    // 0 to 1 as the bytes arrive (0 while the size is unknown), 1 once it has succeeded.
    float progress() const;
    // Set on the main thread, in the frame in which the worker's answer is delivered.
    bool finished() const { return finished_; }
    bool succeeded() const { return finished_ && response_.ok; }
    // The bytes of a successful download; empty otherwise.
    std::span<const std::byte> bytes() const;
    // Stops a running transfer and frees its connection; it then never finishes.
    void cancel();
    // Why it failed; empty while running and after success.
    const std::string& error() const { return response_.error; }
    // The answer's HTTP status once finished; 0 when no answer came.
    long status() const { return response_.status; }

private:
    Download(std::string url, PlatformLog& log) : url_(std::move(url)), log_(log) {}
    void complete(HttpResponse&& response);
    void discard_bytes();

    std::string url_;
    PlatformLog& log_;
    std::shared_ptr<HttpTransfer> transfer_;
    HttpResponse response_;
    bool finished_ = false;
};

}  // namespace tt
