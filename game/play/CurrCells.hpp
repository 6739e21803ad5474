#pragma once

#include "engine/core/Object.hpp"

namespace game {

class AllSymbolsScript;

// One answer cell, made for each question by the board set-up and destroyed by the next one.
class CurrCells : public tt::ComponentOf<CurrCells> {
public:
    tt::Ref<AllSymbolsScript> selfChar;  // the tile that sits in the cell, or none

    bool empty() const { return !selfChar; }
};

}  // namespace game
