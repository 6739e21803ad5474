#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 9, "Anime": 50 questions; the pictures come with the location's pack.
class _9LocController : public LocationCatalogueOf<_9LocController, 9> {};

}  // namespace game
