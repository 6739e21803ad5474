// devserver: the local stand-in for the hosts a build talks to, on 127.0.0.1 unless --host
// says otherwise (0.0.0.0: for a phone on the same network).
//
//   devserver [--port N] [--host ADDRESS] [--packs DIR] [--web DIR]
//             [--throttle BYTES_PER_SECOND] [--fail MODE LOCATION]... [--db-fail MODE]...
//
// Serves the location packs of DIR (by default the packs/ folder of the build it belongs to,
// whatever the working folder) at /packs/<file>, the addresses a default build downloads from,
// slowly enough by default that the download's progress shows; it does not start without the
// folder. --fail spoils the pack of one location (2 to 10) with MODE 404, drop, stall, truncate
// or huge. --port 0 takes a free port. The first line printed is "devserver: listening on
// http://127.0.0.1:PORT", which scripts read the port from; the next two say what is served
// where ("packs: http://127.0.0.1:PORT/packs/ from DIR", "database: http://...:PORT/db/").
//
// It also stands in for the realtime database at /db, the address a default build writes its
// payout records to: it keeps what is PUT or POSTed in memory, prints each write, and answers
// a GET of any ".json" path with what is kept there. Each --db-fail spoils the answer to one
// write, in order, with MODE 500, drop, stall or 401.
//
// --web DIR serves the browser page of DIR (build-web/web) at "/" as well, with a line "page:
// http://...:PORT/ from DIR". Every answer lets a page of another origin read it, and the
// browser's preflights of the database writes are answered.
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "game/packs/PackFiles.hpp"
#include "tools/devserver/DatabaseRoutes.hpp"
#include "tools/devserver/FileRoutes.hpp"
#include "tools/devserver/PageRoutes.hpp"

namespace {

constexpr int default_port = 8765;
constexpr std::size_t default_throttle = 512 * 1024;

httplib::Server* running_server = nullptr;
std::atomic<bool>* stopping = nullptr;

void stop_on_signal(int) {
    if (stopping != nullptr) {
        *stopping = true;  // stalled answers let go first, so that stop() does not wait for them
    }
    if (running_server != nullptr) {
        running_server->stop();
    }
}

int usage(const char* why) {
    std::fprintf(stderr,
                 "devserver: %s\nUsage: devserver [--port N] [--host ADDRESS] [--packs DIR] "
                 "[--web DIR] [--throttle BYTES_PER_SECOND] [--fail "
                 "404|drop|stall|truncate|huge LOCATION]... [--db-fail 500|drop|stall|401]...\n",
                 why);
    return 2;
}

// The packs/ folder next to the binary: the build puts both into its own folder.
std::filesystem::path build_packs_folder() {
    std::error_code error;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("packs") : binary.parent_path() / "packs";
}

bool parse_int(std::string_view text, long& value) {
    char* end = nullptr;
    const std::string copy(text);
    value = std::strtol(copy.c_str(), &end, 10);
    return !copy.empty() && end != nullptr && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
    long port = default_port;
    std::string host = "127.0.0.1";
    std::filesystem::path page;
    devserver::FileRoutes packs;
    packs.folder = build_packs_folder();
    packs.bytes_per_second = default_throttle;
    devserver::DatabaseRoutes database;
    database.print = true;
    database.stopping = packs.stopping;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool has_value = i + 1 < argc;
        long number = 0;
        if (arg == "--port" && has_value && parse_int(argv[i + 1], number) && number >= 0 &&
            number <= 65535) {
            port = number;
            ++i;
        } else if (arg == "--host" && has_value) {
            host = argv[++i];
        } else if (arg == "--web" && has_value) {
            page = argv[++i];
        } else if (arg == "--packs" && has_value) {
            packs.folder = argv[++i];
        } else if (arg == "--throttle" && has_value && parse_int(argv[i + 1], number) &&
                   number >= 0) {
            packs.bytes_per_second = static_cast<std::size_t>(number);
            ++i;
        } else if (arg == "--fail" && i + 2 < argc) {
            const auto fault = devserver::parse_fault(argv[i + 1]);
            if (!fault || !parse_int(argv[i + 2], number) || number < 2 || number > 10) {
                return usage(
                    "--fail takes 404, drop, stall, truncate or huge and a location 2 to 10");
            }
            packs.faults[game::pack_file_name(static_cast<int>(number))] = *fault;
            i += 2;
        } else if (arg == "--db-fail" && has_value) {
            const auto fault = devserver::parse_write_fault(argv[++i]);
            if (!fault) {
                return usage("--db-fail takes 500, drop, stall or 401");
            }
            database.tree->fail_next({*fault});
        } else {
            return usage(("unknown or incomplete option " + std::string(arg)).c_str());
        }
    }

    std::error_code error;
    if (!std::filesystem::is_directory(packs.folder, error)) {
        std::fprintf(stderr,
                     "devserver: there is no packs folder %s (the build makes it; or give "
                     "--packs DIR)\n",
                     packs.folder.string().c_str());
        return 1;
    }
    packs.folder = std::filesystem::absolute(packs.folder, error).lexically_normal();
    if (!page.empty() && !std::filesystem::is_regular_file(page / "index.html", error)) {
        std::fprintf(stderr, "devserver: there is no page %s/index.html (make web builds it)\n",
                     page.string().c_str());
        return 1;
    }

    httplib::Server server;
    devserver::allow_cross_origin(server);
    devserver::add_file_routes(server, packs);
    devserver::add_database_routes(server, database);
    if (!page.empty()) {
        page = std::filesystem::absolute(page, error).lexically_normal();
        devserver::add_page_routes(server, page);
    }
    const int bound = port == 0 ? server.bind_to_any_port(host.c_str())
                                : (server.bind_to_port(host.c_str(), static_cast<int>(port))
                                       ? static_cast<int>(port)
                                       : -1);
    if (bound < 0) {
        std::fprintf(stderr, "devserver: cannot listen on %s:%ld\n", host.c_str(), port);
        return 1;
    }
    const char* at = host.c_str();
    std::printf("devserver: listening on http://%s:%d\n", at, bound);
    std::printf("packs: http://%s:%d%s/ from %s\n", at, bound, packs.prefix.c_str(),
                packs.folder.string().c_str());
    std::printf("database: http://%s:%d%s/\n", at, bound, database.prefix.c_str());
    if (!page.empty()) {
        std::printf("page: http://%s:%d/ from %s\n", at, bound, page.string().c_str());
    }
    std::fflush(stdout);
    stopping = packs.stopping.get();
    running_server = &server;
    std::signal(SIGINT, stop_on_signal);
    std::signal(SIGTERM, stop_on_signal);
    server.listen_after_bind();
    *packs.stopping = true;
    return 0;
}
