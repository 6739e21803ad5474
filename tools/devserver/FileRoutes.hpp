#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "tools/devserver/Fault.hpp"

namespace httplib {
class Server;
}

namespace devserver {

// Files of one folder served under one address prefix ("/packs/loc2.zip"), optionally slowed
// down and with chosen files spoilt.
struct FileRoutes {
    std::string prefix = "/packs";
    std::filesystem::path folder;
    std::size_t bytes_per_second = 0;     // 0: as fast as the connection goes
    std::map<std::string, Fault> faults;  // by file name
    // Set when the server stops, so that stalled and endless answers let go of their threads.
    std::shared_ptr<std::atomic<bool>> stopping = std::make_shared<std::atomic<bool>>(false);
};

// Adds GET <prefix>/<file name>. Only plain file names of the folder are served.
void add_file_routes(httplib::Server& server, const FileRoutes& routes);

}  // namespace devserver
