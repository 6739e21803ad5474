#pragma once

#include "engine/core/Object.hpp"

namespace game {

// One answer cell, made for each question by the board set-up and destroyed by the next one.
// Which tile sits in it is the board's to say (`FirstGameScreen::tile_in`).
class CurrCells : public tt::ComponentOf<CurrCells> {};

}  // namespace game
