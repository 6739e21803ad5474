#pragma once

#include <string_view>

// The names of the game's sounds, which are also their files in the content folder
// (sounds/effects/NAME.wav, sounds/music/NAME.wav), drawn by tools/soundgen at build time.
namespace game::sounds {

inline constexpr std::string_view tile_tap = "tile_tap";    // a pool tile flies to its cell
inline constexpr std::string_view tile_home = "tile_home";  // a placed tile goes home
inline constexpr std::string_view row_right = "row_right";  // the title is spelt right
inline constexpr std::string_view row_wrong = "row_wrong";  // a full row that is wrong
inline constexpr std::string_view coin = "coin";            // a coin lands on the counter
inline constexpr std::string_view button = "button";        // any other control pressed
inline constexpr std::string_view popup = "popup";          // a popup opens
inline constexpr std::string_view gift_open = "gift_open";  // the day's gift box opens
inline constexpr std::string_view location_complete = "location_complete";

inline constexpr std::string_view menu_music = "menu_music";  // the menu and the location list
inline constexpr std::string_view question_music = "question_music";  // the question screens

}  // namespace game::sounds
