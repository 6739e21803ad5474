#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 4, "Full-Length": 50 questions; the pictures come with the location's pack.
class _4LocController : public LocationCatalogueOf<_4LocController, 4> {};

}  // namespace game
