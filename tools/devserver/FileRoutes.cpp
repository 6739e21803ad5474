/*
 * Serves a folder's files, each spoilt in the way its name is listed with. The handler settles 404
 * and endless answers first, then reads the whole file and hands it to a content provider, which
 * httplib calls with a growing offset until the announced size is sent. The provider runs after
 * the handler has returned, so it shares ownership of the bytes and of the stop flag.
 */
#include "tools/devserver/FileRoutes.hpp"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace devserver {

namespace {

// Caps one write, so the throttle and the stop flag take effect every 16 KiB.
constexpr std::size_t chunk_bytes = 16 * 1024;
constexpr std::size_t stall_prefix_bytes = 1024;

// The leading dot rules out ".." as well as hidden files; the backslash is a separator on Windows.
bool plain_file_name(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

// Read straight into one string of the file's size: a pack is megabytes, and a stream that
// grows and is then copied would hold it three times over while it is read.
std::shared_ptr<const std::string> read_file(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    if (error || !in) {
        return nullptr;
    }
    auto bytes = std::make_shared<std::string>(static_cast<std::size_t>(size), '\0');
    in.read(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    // A file that shrank after its size was taken counts as unreadable rather than being served
    // with a tail of zeros.
    if (static_cast<std::uintmax_t>(in.gcount()) != size) {
        return nullptr;
    }
    return bytes;
}

// Sleeps out what `bytes` cost at the throttle's pace.
void pace(std::size_t bytes, std::size_t bytes_per_second) {
    // At 65536 bytes per second a 16384-byte chunk costs 250000 microseconds, a quarter of a
    // second.
    if (bytes_per_second > 0) {
        std::this_thread::sleep_for(
            std::chrono::microseconds(bytes * 1'000'000 / bytes_per_second));
    }
}

void serve_endless(httplib::Response& response, std::shared_ptr<std::atomic<bool>> stopping) {
    response.set_chunked_content_provider(
        "application/zip", [stopping](std::size_t, httplib::DataSink& sink) {
            static const std::string zeros(chunk_bytes, '\0');
            // Ends only when the server stops or a write fails, for instance because the client
            // has gone.
            return !*stopping && sink.write(zeros.data(), zeros.size());
        });
}

void serve(httplib::Response& response, std::shared_ptr<const std::string> bytes, Fault fault,
           std::size_t bytes_per_second, std::shared_ptr<std::atomic<bool>> stopping) {
    const std::size_t size = bytes->size();
    response.set_content_provider(
        size, "application/zip",
        [bytes, fault, bytes_per_second, stopping, size](std::size_t offset, std::size_t length,
                                                         httplib::DataSink& sink) {
            if (fault == Fault::drop || (fault == Fault::truncate && offset >= size / 2)) {
                return false;  // closes the connection
            }
            // The first call sends up to 1024 bytes; the next one arrives with the offset at that
            // limit and holds the thread here.
            if (fault == Fault::stall && offset >= std::min(size, stall_prefix_bytes)) {
                hold_until_stopped(*stopping);
                return false;
            }
            std::size_t count = std::min({length, chunk_bytes, size - offset});
            if (fault == Fault::stall) {
                // Can't wrap below zero: the check above has already returned for offsets of 1024
                // or more.
                count = std::min(count, stall_prefix_bytes - offset);
            }
            pace(count, bytes_per_second);
            // The flag is read after the sleep, so a stop during a slow chunk prevents its write.
            return !*stopping && sink.write(bytes->data() + offset, count);
        });
}

}  // namespace

void add_file_routes(httplib::Server& server, const FileRoutes& routes) {
    server.Get(routes.prefix + "/([^/]+)", [routes](const httplib::Request& request,
                                                    httplib::Response& response) {
        const std::string name = request.matches[1];
        const auto spoilt = routes.faults.find(name);
        const Fault fault = spoilt == routes.faults.end() ? Fault::none : spoilt->second;
        if (fault == Fault::not_found || !plain_file_name(name)) {
            response.status = 404;
            return;
        }
        // Comes before the file is read, so an endless answer needs no file in the folder.
        if (fault == Fault::huge) {
            serve_endless(response, routes.stopping);
            return;
        }
        auto bytes = read_file(routes.folder / name);
        if (!bytes) {
            response.status = 404;
            return;
        }
        serve(response, std::move(bytes), fault, routes.bytes_per_second, routes.stopping);
    });
}

}  // namespace devserver
