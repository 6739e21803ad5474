#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/ads/DemoAdOutcomes.hpp"
#include "engine/core/Clock.hpp"

// What the command line asks of one run of the game.
struct AppOptions {
    bool headless = false;                          // no window; frames as fast as the machine goes
    std::optional<std::filesystem::path> script;    // run it, exit 0 when every line held
    std::optional<int> frames;                      // without a script: stop after this many frames
    bool list_objects = false;                      // print the object tree at exit
    bool dump_store = false;                        // print the store as JSON at exit
    std::optional<std::uint64_t> seed;              // unset: from the clock
    std::optional<std::filesystem::path> data_dir;  // unset: the player's data folder
    int notch = 0;                                  // canvas pixels taken at the top of the screen
    int window_width = 540;  // at the start; the player may resize the window
    int window_height = 960;
    std::optional<tt::DateTime> fake_clock;   // a fixed local start
    bool trace_taps = false;                  // "tap: NAME" for every press
    tt::DemoAdOutcomes ads;                   // what the demo ad networks and consent answer
    std::optional<std::string> database_url;  // replaces the build's database address
    bool realtime = false;                    // headless frames paced at 60 a second of wall time
    std::optional<std::string> packs_url;     // replaces the nine pack addresses for this run
    bool help = false;
};

// Reads the arguments after the program name; gives no options and the reason when they are
// wrong.
std::optional<AppOptions> parse_app_options(std::span<char* const> args, std::string* why);

// The --help text.
std::string app_usage(std::string_view program);
