#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tt {

// What one request may hold on to. Every request is bounded, so that a server that stops
// sending, or sends without end, cannot keep a connection or the memory for ever.
struct HttpLimits {
    std::chrono::seconds connect_timeout{20};
    // No byte at all for this long ends the request as failed and frees its connection. Only
    // silence counts: an answer that keeps moving, however slowly, is never cut off.
    std::chrono::milliseconds stall{std::chrono::seconds{300}};
    // Counted while the body arrives, so that a chunked body without a length is bounded too.
    std::size_t max_bytes = std::size_t{64} << 20;
};

// One HTTP request for the worker: a plain GET by default. Only http and https addresses are
// followed, redirects included.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent when not empty
    HttpLimits limits;
    // Runs on the network worker once a whole 2xx answer has arrived, before the main thread
    // hears of it: for work on the answer too slow for a frame. It may take the body's bytes.
    std::function<void(std::string& body)> on_arrival;
};

// How a request ended, handed to the main thread.
struct HttpResponse {
    bool ok = false;    // the answer arrived whole with a 2xx status
    long status = 0;    // the HTTP status; 0 when no answer came
    std::string body;   // the bytes of the answer, whatever its status
    std::string error;  // why it is not ok: the transport's reason, or "HTTP 404"
};

}  // namespace tt
