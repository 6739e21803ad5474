#include "engine/store/DataDir.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace tt {

namespace {

std::filesystem::path home_dir() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        return found->pw_dir;
    }
    // No home at all (a bare service account): the working folder is the one place left.
    std::error_code ignored;
    return std::filesystem::current_path(ignored);
}

}  // namespace

std::filesystem::path default_data_dir(std::string_view app_folder) {
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr) {
        std::filesystem::path base(data);
        if (base.is_absolute()) {
            return base / app_folder;
        }
    }
    return home_dir() / ".local" / "share" / app_folder;
}

}  // namespace tt
