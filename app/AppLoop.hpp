#pragma once

#include <optional>
#include <string>

#include "app/AppOptions.hpp"

namespace tt {
class Engine;
class Window;
}  // namespace tt

// A script read from its file, named by its path in failure reports.
struct Script {
    std::string source;
    std::string text;
};

// Reads the script file; gives none and the reason when it cannot be read.
std::optional<Script> read_script(const std::filesystem::path& file, std::string* why);

// The frame loops. Each returns the process's exit code: 0, or 1 when a script line failed.
//
// Headless: frames of 1/60 s back to back; the script's lines, or --frames frames (one second
// by default), then the end.
int run_headless(tt::Engine& engine, const AppOptions& options,
                 const std::optional<Script>& script);
// In the window: without a script, frames of the real time that passed (at most 0.1 s, so that
// a stall does not jump the game ahead) until the window is closed; with one, frames of 1/60 s
// shown one by one, so that the script plays as it would headless, then the end.
int run_in_window(tt::Engine& engine, tt::Window& window, const AppOptions& options,
                  const std::optional<Script>& script);
