#pragma once

#include <filesystem>

namespace httplib {
class Server;
}

namespace devserver {

// Serves the browser page's folder (build-web/web) at "/": "/" is its index.html, and every
// file goes out with the type a browser insists on (a .wasm file only compiles as
// application/wasm). The page runs without threads, so it needs no cross-origin isolation.
// Add it after the other routes: it answers whatever address they leave.
void add_page_routes(httplib::Server& server, const std::filesystem::path& folder);

// Lets a page from any origin read every answer and make the database's JSON writes: each
// answer says Access-Control-Allow-Origin, and the browser's preflight (OPTIONS) is answered
// with the methods and headers the writes use.
void allow_cross_origin(httplib::Server& server);

}  // namespace devserver
