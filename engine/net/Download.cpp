/*
 * Follows one GET from submission to its stored answer: start() queues it on the worker,
 * complete() keeps the response when the worker delivers it, and the getters read that state.
 */
#include "engine/net/Download.hpp"

#include "engine/core/PlatformLog.hpp"
#include "engine/net/HttpWorker.hpp"

namespace tt {

std::shared_ptr<Download> Download::start(HttpWorker& worker, PlatformLog& log, std::string url,
                                          HttpLimits limits,
                                          std::function<void(std::string& body)> on_arrival) {
    std::shared_ptr<Download> download(new Download(std::move(url), log));
    HttpRequest request;
    request.url = download->url_;
    request.limits = limits;
    request.on_arrival = std::move(on_arrival);
    // A strong reference here would let the waiting completion keep the download alive, and
    // dropping the caller's last one would no longer cancel the transfer.
    std::weak_ptr<Download> weak = download;
    download->transfer_ = worker.submit(std::move(request), [weak](HttpResponse&& response) {
        if (auto alive = weak.lock()) {
            alive->complete(std::move(response));
        }
    });
    return download;
}

Download::~Download() {
    cancel();
}

void Download::cancel() {
    if (!finished_ && transfer_) {
        transfer_->cancel();
    }
}

float Download::progress() const {
    if (succeeded()) {
        return 1.0f;
    }
    return transfer_ ? transfer_->progress() : 0.0f;
}

std::span<const std::byte> Download::bytes() const {
    if (!succeeded()) {
        return {};
    }
    return std::as_bytes(std::span(response_.body.data(), response_.body.size()));
}

void Download::discard_bytes() {
    response_.body.clear();
    response_.body.shrink_to_fit();
}

void Download::complete(HttpResponse&& response) {
    response_ = std::move(response);
    finished_ = true;
    if (response_.ok) {
        // The count comes from the transfer, since on_arrival may have emptied the body by now.
        log_.info("download: " + url_ + ": " + std::to_string(transfer_->received()) + " bytes");
    } else {
        log_.error("download: " + url_ + " failed: " + response_.error);
        // Only the body goes; status() and error() still describe the failure.
        discard_bytes();
    }
}

}  // namespace tt
