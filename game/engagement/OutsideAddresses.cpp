/*
 * Wraps the three build-time address macros in functions, so callers need no macro names.
 */
#include "game/engagement/OutsideAddresses.hpp"

namespace game::outside {

std::string_view store_page() {
    return TT_STORE_PAGE_URL;
}

std::string_view community() {
    return TT_COMMUNITY_URL;
}

std::string_view promoted_game() {
    return TT_PROMOTED_GAME_URL;
}

}  // namespace game::outside
