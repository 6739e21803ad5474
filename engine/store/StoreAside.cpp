#include "engine/store/StoreAside.hpp"

#include <ctime>
#include <system_error>

namespace tt {

namespace {

std::filesystem::path aside_name(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H-%M-%S", &local);
    std::filesystem::path base = file;
    base += std::string(".broken-") + stamp;
    std::filesystem::path name = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(name, ignored); ++n) {
        name = base;
        name += "-" + std::to_string(n);
    }
    return name;
}

}  // namespace

// The log goes with the file, so that SQLite never replays an old log onto the fresh file; the
// shared-memory index is rebuilt from the log, so it is dropped.
std::string set_store_aside(const std::filesystem::path& file, std::filesystem::path& aside) {
    aside = aside_name(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        return error.message();
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        std::filesystem::path from = file;
        from += suffix;
        std::filesystem::path to = aside;
        to += suffix;
        std::filesystem::rename(from, to, error);
        if (error && error != std::errc::no_such_file_or_directory) {
            return error.message();
        }
    }
    std::filesystem::path index = file;
    index += "-shm";
    std::filesystem::remove(index, error);
    return error ? error.message() : "";
}

}  // namespace tt
