/*
 * Gives the download address of a location's pack, and an empty string for a location outside 2 to
 * 10, whether or not a base is given.
 */
#include "game/packs/PackAddresses.hpp"

#include <array>

#include "game/packs/PackFiles.hpp"

namespace game {

namespace {

constexpr std::array<const char*, 9> built_in{TT_PACK_URL_2, TT_PACK_URL_3, TT_PACK_URL_4,
                                              TT_PACK_URL_5, TT_PACK_URL_6, TT_PACK_URL_7,
                                              TT_PACK_URL_8, TT_PACK_URL_9, TT_PACK_URL_10};

}  // namespace

std::string PackAddresses::of(int location, const std::optional<std::string>& base) {
    if (location < 2 || location > 10) {
        return {};
    }
    if (base) {
        return *base + "/" + pack_file_name(location);
    }
    // Location 2 is at index 0 and location 10 at index 8.
    return built_in[static_cast<std::size_t>(location - 2)];
}

}  // namespace game
