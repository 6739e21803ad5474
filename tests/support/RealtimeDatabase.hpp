#pragma once

#include <sys/types.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_support {

// A free TCP port on 127.0.0.1 at the moment of asking.
int free_port();

// The local realtime database (scripts/rtdb.sh, installed by the set-up into the build folder)
// running on 127.0.0.1 for as long as the object lives: at the given port its REST interface
// answers by the publisher's rules, as the real one does; tests let the game write there and
// read the whole tree back from the database behind the rules.
class RealtimeDatabase {
public:
    struct Write {
        std::string method;
        std::string path;  // "/UsersRequests/KEY.json"
        std::string body;
    };

    explicit RealtimeDatabase(int port = free_port());
    // Also notes every write the database takes in record_file, one line a write.
    explicit RealtimeDatabase(std::filesystem::path record_file);
    ~RealtimeDatabase();
    RealtimeDatabase(const RealtimeDatabase&) = delete;
    RealtimeDatabase& operator=(const RealtimeDatabase&) = delete;

    // "http://127.0.0.1:PORT"
    const std::string& base() const { return base_; }
    // The whole tree, as a GET of "/.json" behind the rules answers it.
    nlohmann::json tree() const;
    // Every write taken so far, oldest first (only when made with a record file).
    std::vector<Write> writes() const;

private:
    RealtimeDatabase(int port, std::filesystem::path record_file);

    std::filesystem::path record_file_;
    int port_;
    int peer_port_;
    std::string base_;
    pid_t pid_ = -1;
};

}  // namespace testing_support
