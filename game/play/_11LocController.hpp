#pragma once

#include "game/play/LocationCatalogue.hpp"

namespace game {

// Location 11, "All-in-One": the questions of location 1 in reverse order, with their built-in
// pictures. It holds 50 entries; the location ends after 30 of them.
class _11LocController : public LocationCatalogueOf<_11LocController, 11> {};

}  // namespace game
