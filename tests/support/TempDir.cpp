/*
 * Creates a uniquely named folder on construction and deletes its tree on destruction.
 */
#include "tests/support/TempDir.hpp"

#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>

namespace testing_support {

TempDir::TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "toontiles-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    path_ = pattern;
}

TempDir::~TempDir() {
    // Without an error code, a failed removal would throw from the destructor and end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace testing_support
