#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 6, "Adult Swim": 50 questions; the pictures come with the location's pack.
class _6LocController : public LocationCatalogueOf<_6LocController, 6> {};

}  // namespace game
