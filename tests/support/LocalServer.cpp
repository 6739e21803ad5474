#include "tests/support/LocalServer.hpp"

#include <chrono>
#include <stdexcept>

namespace testing_support {

LocalServer::LocalServer(devserver::FileRoutes routes)
    : stopping_(routes.stopping), prefix_(routes.prefix) {
    devserver::add_file_routes(server_, routes);
    listen();
}

LocalServer::LocalServer(devserver::DatabaseRoutes routes)
    : stopping_(routes.stopping), prefix_(routes.prefix) {
    devserver::add_database_routes(server_, routes);
    listen();
}

LocalServer::LocalServer(const Routes& routes)
    : stopping_(std::make_shared<std::atomic<bool>>(false)) {
    routes(server_, stopping_);
    listen();
}

void LocalServer::listen() {
    server_.set_keep_alive_max_count(1);  // no idle connection holds up the stop
    const int port = server_.bind_to_any_port("127.0.0.1");
    if (port < 0) {
        throw std::runtime_error("the local server cannot listen on 127.0.0.1");
    }
    base_ = "http://127.0.0.1:" + std::to_string(port);
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() does nothing before the server runs, so a server stopped at once would never end.
    while (!server_.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

LocalServer::~LocalServer() {
    *stopping_ = true;
    server_.stop();
    thread_.join();
}

}  // namespace testing_support
