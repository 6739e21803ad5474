#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 8, "Soviet": 50 questions; the pictures come with the location's pack.
class _8LocController : public LocationCatalogueOf<_8LocController, 8> {};

}  // namespace game
