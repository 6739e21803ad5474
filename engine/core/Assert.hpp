#pragma once

#include <string_view>

namespace tt {

// For our own mistakes, never for outside input: when `holds` is false, prints the advice (what
// the caller should do instead, or the condition that failed) and stops the program, in every
// build. Outside data that fails a check is logged and answered with a usable value instead (see
// Store, AssetPack), and no exception ever crosses the frame loop. In a constant expression a
// failed check does not compile.
[[noreturn]] void fail_assertion(std::string_view advice);
constexpr void assert_that(bool holds, std::string_view advice) {
    if (!holds) {
        fail_assertion(advice);
    }
}

// The program's name, which the message of a failed assertion starts with; the app sets it once,
// first thing.
void set_program_name(std::string_view name);

}  // namespace tt
