#pragma once

#include <optional>
#include <string>

namespace game {

// What the app decides for one run of the game beyond the engine's own settings (the clock and
// the seed are in tt::EngineConfig): the addresses that replace the build's. Built once by the
// app (from the command line) or a test, handed to every main scene it starts.
struct RunConfig {
    std::optional<std::string> database_url;  // none: the build's TT_DATABASE_URL
    // The pack of location N comes from base + "/locN.zip"; none: the build's nine addresses.
    std::optional<std::string> packs_url;
};

}  // namespace game
