#pragma once

#include <array>
#include <cstddef>

#include "engine/core/Assert.hpp"

// The fixed facts of the eleven locations: how many there are, how many catalogue entries each
// holds, after how many questions each ends and where its pictures come from. Everything that
// counts locations reads them here; their names are in the text table.
namespace game::locations {

inline constexpr int count = 11;

struct Facts {
    int size;       // catalogue entries: 50, but 30 for location 10
    int asked;      // questions before the location ends: location 11 stops after 30 of its 50
    bool built_in;  // pictures ship with the game; the others come in a downloaded pack
};

inline constexpr std::array<Facts, count> facts{{
    {50, 50, true},   // Cartoons
    {50, 50, false},  // Cartoons 2016-19
    {50, 50, false},  // 90S Cartoons
    {50, 50, false},  // Full-Length
    {50, 50, false},  // Disney
    {50, 50, false},  // Adult Swim
    {50, 50, false},  // Russian
    {50, 50, false},  // Soviet
    {50, 50, false},  // Anime
    {30, 30, false},  // Different
    {50, 30, true},   // All-in-One
}};

// Location 11 asks the questions of location 1 from the last to the first.
inline constexpr int mirrored = 11;
inline constexpr int mirror_source = 1;

constexpr bool valid(int loc) {
    return loc >= 1 && loc <= count;
}

constexpr const Facts& of(int loc) {
    tt::assert_that(valid(loc), "locations are numbered 1 to 11");
    return facts[static_cast<std::size_t>(loc - 1)];
}

constexpr int size(int loc) {
    return of(loc).size;
}
constexpr int asked(int loc) {
    return of(loc).asked;
}
constexpr bool has_built_in_pictures(int loc) {
    return of(loc).built_in;
}

}  // namespace game::locations
