#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 2, "Cartoons 2016-19": 50 questions; the pictures come with the location's pack.
class _2LocController : public LocationCatalogueOf<_2LocController, 2> {};

}  // namespace game
