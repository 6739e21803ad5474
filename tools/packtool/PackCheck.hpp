#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace packtool {

// Reads a pack as the game would and prints, position by position, which question of the
// location each picture would go to, which entries the game would refuse and why, and a warning
// for each entry that takes no position (a folder, or a file the computer added when zipping).
// Gives 0 when the game would install the pack, 1 when it would show "Error".
int check_pack(const std::filesystem::path& file, int location);

// The bytes of a file; none when it cannot be read.
std::optional<std::string> read_whole_file(const std::filesystem::path& file);

}  // namespace packtool
