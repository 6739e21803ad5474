#pragma once

#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "tools/devserver/DatabaseRoutes.hpp"
#include "tools/devserver/FileRoutes.hpp"

namespace testing_support {

// The local server's file routes, or its database, on 127.0.0.1 at a free port, for as long as
// the object lives.
class LocalServer {
public:
    explicit LocalServer(devserver::FileRoutes routes);
    explicit LocalServer(devserver::DatabaseRoutes routes);
    // Routes of a test's own, told through `stopping` when the server stops, so that an answer
    // that never ends lets go of its thread.
    using Routes =
        std::function<void(httplib::Server&, std::shared_ptr<const std::atomic<bool>> stopping)>;
    explicit LocalServer(const Routes& routes);
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& base() const { return base_; }
    // The address of one served file: base + prefix + "/" + name.
    std::string url(const std::string& name) const { return base_ + prefix_ + "/" + name; }
    httplib::Server& server() { return server_; }

private:
    void listen();

    httplib::Server server_;
    std::shared_ptr<std::atomic<bool>> stopping_;
    std::string prefix_;
    std::string base_;
    std::thread thread_;
};

}  // namespace testing_support
