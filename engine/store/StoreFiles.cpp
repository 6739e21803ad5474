/*
 * Judges paths by their stat mode alone, without opening them, and words the reason when one is
 * not a regular file.
 */
#include "engine/store/StoreFiles.hpp"

#include <sys/stat.h>

namespace tt {

namespace {

const char* kind_of(unsigned mode) {
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    // Callers have already ruled out regular files, so whatever falls through is called a device.
    return "a device";
}

}  // namespace

std::string odd_file(const std::string& name, unsigned mode) {
    if (S_ISREG(mode)) {
        return "";
    }
    return name + " is " + kind_of(mode) + ", not a regular file";
}

std::string odd_file(const std::filesystem::path& path) {
    struct stat found {};
    // A failed stat, whatever its cause, gives the same answer as an absent file.
    if (stat(path.c_str(), &found) != 0) {
        return "";
    }
    return odd_file(path.filename().string(), found.st_mode);
}

std::string odd_side_file(const std::filesystem::path& store_file) {
    for (const char* suffix : store_side_suffixes) {
        std::filesystem::path side = store_file;
        // Appends to the file name itself, so a store named a.db gives a.db-wal.
        side += suffix;
        if (std::string why = odd_file(side); !why.empty()) {
            return why;
        }
    }
    return "";
}

}  // namespace tt
