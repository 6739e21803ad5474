#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 1, "Cartoons": 50 questions whose pictures ship with the game.
class FirstLocController : public LocationCatalogueOf<FirstLocController, 1> {};

}  // namespace game
