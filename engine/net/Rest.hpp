#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace tt {

class HttpWorker;

enum class RestMethod { Post, Put };

// One write as it goes out: the record is already compact JSON.
struct RestRequest {
    RestMethod method = RestMethod::Put;
    std::string url;
    std::string body;
};

// What came back: an HTTP status with its body, or, with status 0, why no answer came.
struct RestReply {
    int status = 0;
    std::string body;
    std::string error;

    bool transport_failed() const { return status == 0; }
};

// Writes JSON records to a REST service through the network thread and hands each reply to its
// callback on the main thread, in a later frame. Nothing here retries: the caller decides what
// a failure means.
class Rest {
public:
    using Done = std::function<void(const RestReply&)>;
    // Answers requests in place of the network (tests): it runs at send(), its reply is handed
    // over at the next deliver(), as a real one would be.
    using Transport = std::function<RestReply(const RestRequest&)>;

    explicit Rest(HttpWorker& http) : http_(http) {}

    // Sends the record as the body, with the content type application/json and no other
    // header. `patience` bounds both the connection and a silence of the server.
    void send(RestMethod method, std::string url, const nlohmann::ordered_json& record, Done done,
              std::chrono::seconds patience = std::chrono::seconds{15});
    // Main thread, once a frame: hands over the fake transport's replies.
    void deliver();
    // Requests sent whose replies have not been handed over yet.
    std::size_t pending() const { return pending_; }

    void set_transport(Transport transport) { transport_ = std::move(transport); }

private:
    struct Answered {
        RestReply reply;
        Done done;
    };
    void hand_over(RestReply reply, const Done& done);

    HttpWorker& http_;
    Transport transport_;
    std::vector<Answered> answered_;
    std::size_t pending_ = 0;
};

}  // namespace tt
