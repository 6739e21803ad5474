#include "engine/net/Rest.hpp"

#include <nlohmann/json.hpp>

#include "engine/net/HttpWorker.hpp"

namespace tt {

namespace {
// The database answers a write in a few bytes; anything longer is only ever logged.
constexpr std::size_t longest_reply = 64 * 1024;
}  // namespace

void Rest::send(RestMethod method, std::string url, const nlohmann::ordered_json& record, Done done,
                std::chrono::seconds patience) {
    RestRequest request{method, std::move(url), record.dump()};
    ++pending_;
    if (transport_) {
        answered_.push_back({transport_(request), std::move(done)});
        return;
    }
    HttpRequest http;
    http.method = method == RestMethod::Post ? "POST" : "PUT";
    http.url = std::move(request.url);
    http.headers = {"Content-Type: application/json"};
    http.body = std::move(request.body);
    http.limits.connect_timeout = patience;
    http.limits.stall = patience;
    http.limits.max_bytes = longest_reply;
    http_.submit(std::move(http), [this, done = std::move(done)](HttpResponse&& response) {
        RestReply reply;
        reply.status = static_cast<int>(response.status);
        reply.body = std::move(response.body);
        // A reply cut short or stalled after its status line is no answer either: whether the
        // write took is unknown, so it counts as a failed connection.
        if (!response.ok && response.error != "HTTP " + std::to_string(response.status)) {
            reply.status = 0;
        }
        reply.error = std::move(response.error);
        hand_over(std::move(reply), done);
    });
}

void Rest::deliver() {
    std::vector<Answered> ready;
    ready.swap(answered_);
    for (Answered& answered : ready) {
        hand_over(std::move(answered.reply), answered.done);
    }
}

void Rest::hand_over(RestReply reply, const Done& done) {
    --pending_;
    if (done) {
        done(reply);
    }
}

}  // namespace tt
