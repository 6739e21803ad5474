#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <memory>
#include <thread>

#include "tests/support/LocalServer.hpp"

namespace testing_support {

// Answers every GET with `bytes` bytes, one every `gap`, and counts the answers still open on
// the server: a slow server, or with many bytes one that never ends.
struct Trickle {
    std::size_t bytes = 4;
    std::chrono::milliseconds gap{1500};
    std::shared_ptr<std::atomic<int>> open = std::make_shared<std::atomic<int>>(0);

    LocalServer::Routes routes() const {
        return [*this](httplib::Server& server, auto stopping) {
            server.Get("/.*", [*this, stopping](const httplib::Request&,
                                                httplib::Response& answer) {
                ++*open;
                answer.set_content_provider(
                    bytes, "application/zip",
                    [*this, stopping](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                        if (offset > 0) {
                            std::this_thread::sleep_for(gap);
                        }
                        return !*stopping && sink.write("x", 1);
                    },
                    [open = open](bool) { --*open; });
            });
        };
    }
};

}  // namespace testing_support
