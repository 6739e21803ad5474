#pragma once

#include <atomic>
#include <deque>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
class Server;
}

namespace devserver {

// How the database spoils the answer to one write, to play the payout's failures by hand and
// in tests. Every fault but refuse applies the write first, as a real server may before the
// answer is lost.
enum class WriteFault {
    none,
    server_error,  // "500": 500 Internal Server Error, the write not applied
    drop,          // "drop": applied, then the connection closes before the answer's body
    stall,         // "stall": applied, then no answer, the connection held open
    refuse,        // "401": 401 Unauthorized, the write not applied
};

std::optional<WriteFault> parse_write_fault(std::string_view name);

// The tree a realtime database keeps, as far as the game writes it: PUT replaces the value at a
// ".json" path (null deletes it), POST adds it under a new key, GET reads it back. Shared by the
// server's threads and whoever looks at it.
class DatabaseTree {
public:
    nlohmann::json get(const std::string& path) const;
    void put(const std::string& path, nlohmann::json value);
    // Adds the value under a new key and gives the key.
    std::string post(const std::string& path, nlohmann::json value);

    // The next writes answer with these faults, in order; later ones are served normally.
    void fail_next(std::initializer_list<WriteFault> faults);
    WriteFault take_fault();
    int writes() const;  // PUTs and POSTs received, faulty ones included

private:
    mutable std::mutex mutex_;
    nlohmann::json root_;
    std::deque<WriteFault> faults_;
    int writes_ = 0;
    int posted_ = 0;
};

// The database's REST interface under one address prefix ("/db/UsersRequests.json").
struct DatabaseRoutes {
    std::string prefix = "/db";
    std::shared_ptr<DatabaseTree> tree = std::make_shared<DatabaseTree>();
    bool print = false;  // print each write received, with its record, on stdout
    // "http://127.0.0.1:PORT" of a database that takes the writes instead of the tree, such as
    // the local realtime database answering by the publisher's rules; the faults still apply.
    std::optional<std::string> behind;
    // Set when the server stops, so that stalled answers let go of their threads.
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
};

void add_database_routes(httplib::Server& server, const DatabaseRoutes& routes);

}  // namespace devserver
