#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace game {

// The player's e-mail address as the database keeps it under the player's id.
struct User1 {
    std::string email;

    nlohmann::ordered_json to_json() const { return {{"email", email}}; }
};

}  // namespace game
