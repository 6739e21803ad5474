#pragma once

#include <string_view>

// What the app calls itself; the engine names no product and is told these.
namespace app {

inline constexpr std::string_view window_title = "Toon Tiles";
inline constexpr std::string_view data_folder_name = "toontiles";  // under the XDG data folder
// Locked by a running copy in its data folder, as every earlier version did (tt::DataDirLock).
inline constexpr std::string_view lock_file_name = "toontiles.lock";
// What the program's own messages start with.
inline constexpr std::string_view program_name = "toontiles";

}  // namespace app
