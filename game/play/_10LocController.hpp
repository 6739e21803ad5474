#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 10, "Different": 30 questions; the pictures come with the location's pack.
class _10LocController : public LocationCatalogueOf<_10LocController, 10> {};

}  // namespace game
