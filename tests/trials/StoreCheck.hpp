#pragma once

#include <filesystem>
#include <string>

#include "engine/store/Store.hpp"

namespace trials {

// What a data folder holds once a run is over, as the next start of the game finds it.
struct StoreFound {
    std::string integrity;     // SQLite's integrity check: "ok" for a sound file
    tt::Store::Values values;  // what the store opens with
    tt::Store::State state{};  // writing, for a file the game can go on with
    int set_aside = 0;         // files moved aside as damaged
};

// Checks the folder's progress.db the way the game opens it: SQLite's integrity check first
// (as the first connection after the end, it also replays the log), then the store itself.
StoreFound check_store(const std::filesystem::path& folder);

}  // namespace trials
