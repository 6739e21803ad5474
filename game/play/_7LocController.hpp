#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 7, "Russian": 50 questions; the pictures come with the location's pack.
class _7LocController : public LocationCatalogueOf<_7LocController, 7> {};

}  // namespace game
