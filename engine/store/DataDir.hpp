#pragma once

#include <filesystem>
#include <string_view>

namespace tt {

// The app's folder for what outlives a run (the progress store), after the XDG base directory
// rules: $XDG_DATA_HOME/APP when that is an absolute path, else $HOME/.local/share/APP (the home
// folder from the user database when $HOME is unset). The folder may not exist yet.
std::filesystem::path default_data_dir(std::string_view app_folder);

// The progress store's file in that folder.
inline constexpr std::string_view store_file_name = "progress.db";

}  // namespace tt
