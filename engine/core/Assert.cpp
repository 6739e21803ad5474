/*
 * Reports a failed assertion on stderr under the program's name, then aborts.
 */
#include "engine/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace tt {

namespace {
std::string& program_name() {
    // Built on first use, so an assertion during static initialisation still finds a name.
    static std::string name = "program";
    return name;
}
}  // namespace

void set_program_name(std::string_view name) {
    program_name() = name;
}

void fail_assertion(std::string_view advice) {
    std::fprintf(stderr, "%s: internal error: %.*s\n", program_name().c_str(),
                 static_cast<int>(advice.size()), advice.data());
    std::abort();
}

}  // namespace tt
