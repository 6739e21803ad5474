#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tt {

// For our own mistakes, never for outside input: when `holds` is false, prints the advice (what
// the caller should do instead) and stops the program, in every build. Outside data that fails
// a check is logged and answered with a usable value instead (see Store, AssetPack), and no
// exception ever crosses the frame loop.
inline void assert_that(bool holds, std::string_view advice) {
    if (!holds) {
        std::fprintf(stderr, "toontiles: internal error: %.*s\n", static_cast<int>(advice.size()),
                     advice.data());
        std::abort();
    }
}

}  // namespace tt
