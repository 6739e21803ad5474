#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 3, "90S Cartoons": 50 questions; the pictures come with the location's pack.
class _3LocController : public LocationCatalogueOf<_3LocController, 3> {};

}  // namespace game
