#pragma once

#include <optional>
#include <string>

#include "app/AppOptions.hpp"
#include "engine/Engine.hpp"

// The engine settings of one run: content next to the binary, the store in the data folder,
// the seed, the clock and the safe area the options ask for. Gives none and the reason when the
// data folder cannot be made.
std::optional<tt::EngineConfig> make_engine_config(const AppOptions& options, std::string* why);
