#pragma once

#include <string_view>

// What the app calls itself; the engine names no product and is told these.
namespace app {

inline constexpr std::string_view window_title = "Toon Tiles";
inline constexpr std::string_view data_folder_name = "toontiles";  // under the XDG data folder

}  // namespace app
