#pragma once

#include <filesystem>
#include <string_view>

namespace testing_support {

// The lock file the tests' stores take in their data folders (the app names its own).
inline constexpr std::string_view test_lock_file = "test.lock";

// A temporary folder, removed with everything in it when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace testing_support
