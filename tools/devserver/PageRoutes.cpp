/*
 * Serves a folder as a web site and lets pages from other origins call the server. Each request
 * maps its address to a file and reads it anew, and whatever page_file turns away becomes a 404.
 */
#include "tools/devserver/PageRoutes.hpp"

#include <httplib.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace devserver {

namespace {

std::string content_type(const std::filesystem::path& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".webmanifest", "application/manifest+json"},
        {".json", "application/json"},
        {".svg", "image/svg+xml"},
        {".png", "image/png"},
        {".css", "text/css"},
        {".txt", "text/plain; charset=utf-8"},
    };
    // The extension includes its dot and is compared case-sensitively, so ".PNG" falls back to the
    // general binary type.
    const auto found = types.find(file.extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}

// The file under the folder that the address names, or nothing for an address that climbs out
// of it or names no file.
std::filesystem::path page_file(const std::filesystem::path& folder, std::string address) {
    if (address.empty() || address.back() == '/') {
        address += "index.html";
    }
    // Drops the leading slash; joined as an absolute path, the address would replace the folder
    // instead of extending it.
    const std::filesystem::path relative = std::filesystem::path(address).relative_path();
    for (const auto& part : relative) {
        if (part == ".." || part.string().starts_with('.')) {
            return {};
        }
    }
    std::error_code error;
    const std::filesystem::path file = folder / relative;
    // A directory named without its final slash isn't a regular file, so "/game" gives nothing
    // where "/game/" finds its index.html.
    return std::filesystem::is_regular_file(file, error) ? file : std::filesystem::path();
}

}  // namespace

void add_page_routes(httplib::Server& server, const std::filesystem::path& folder) {
    // Matches every GET address, and httplib takes the first matching route in the order added, so
    // more specific GET routes must be added before this one.
    server.Get("/.*", [folder](const httplib::Request& request, httplib::Response& response) {
        const std::filesystem::path file = page_file(folder, request.path);
        std::ifstream in(file, std::ios::binary);
        if (file.empty() || !in) {
            response.status = 404;
            return;
        }
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // A rebuilt page shows at the next reload.
        response.set_header("Cache-Control", "no-cache");
        response.set_content(bytes.str(), content_type(file));
    });
}

void allow_cross_origin(httplib::Server& server) {
    // Default headers go on every response, errors included, so a page can read those too.
    server.set_default_headers({{"Access-Control-Allow-Origin", "*"}});
    // Browsers send this preflight before a cross-origin PUT or a JSON POST, and may reuse the
    // answer for 600 seconds.
    server.Options(".*", [](const httplib::Request&, httplib::Response& response) {
        response.status = 204;
        response.set_header("Access-Control-Allow-Methods", "GET, PUT, POST, PATCH, DELETE");
        response.set_header("Access-Control-Allow-Headers", "Content-Type");
        response.set_header("Access-Control-Max-Age", "600");
    });
}

}  // namespace devserver
