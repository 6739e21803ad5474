#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 5, "Disney": 50 questions; the pictures come with the location's pack.
class _5LocController : public LocationCatalogueOf<_5LocController, 5> {};

}  // namespace game
