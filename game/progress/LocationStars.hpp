#pragma once

#include "game/state/GlobalScript.hpp"

namespace game {

// The in-memory star count of location 1 to 11 (GlobalScript.stars_loc1 .. stars_loc11); any
// other number gives location 1's, so a bad number can never write outside the game state.
inline int& location_stars(int loc) {
    switch (loc) {
        case 2:
            return GlobalScript::stars_loc2;
        case 3:
            return GlobalScript::stars_loc3;
        case 4:
            return GlobalScript::stars_loc4;
        case 5:
            return GlobalScript::stars_loc5;
        case 6:
            return GlobalScript::stars_loc6;
        case 7:
            return GlobalScript::stars_loc7;
        case 8:
            return GlobalScript::stars_loc8;
        case 9:
            return GlobalScript::stars_loc9;
        case 10:
            return GlobalScript::stars_loc10;
        case 11:
            return GlobalScript::stars_loc11;
        default:
            return GlobalScript::stars_loc1;
    }
}

}  // namespace game
