#pragma once

#include <filesystem>
#include <string>

namespace tt {

// Moves a damaged store file out of the way, with its log, to
// <name>.broken-<local date and time> (-2, -3 ... when that second is taken), so that a fresh
// store can start while the old bytes stay on disk for whoever wants to look at them.
// Returns why it could not, or "" with the new name in aside.
std::string set_store_aside(const std::filesystem::path& file, std::filesystem::path& aside);

}  // namespace tt
