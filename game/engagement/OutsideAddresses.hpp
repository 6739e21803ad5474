#pragma once

#include <string_view>

// The outside pages the game opens, set for each build (TT_STORE_PAGE_URL, TT_COMMUNITY_URL and
// TT_PROMOTED_GAME_URL in CMake), never read from a file at run time.
namespace game::outside {

std::string_view store_page();     // the game's own page in the app store
std::string_view community();      // the invitation page of the players' community
std::string_view promoted_game();  // the app store page of the game we promote

}  // namespace game::outside
