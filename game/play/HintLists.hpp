#pragma once

#include <vector>

namespace game {

class AllSymbolsScript;

// The two tile lists of the hints panel (`Podskazki`, which inherits them): refilled by the
// board set-up for every question and read by the tiles and the hints. They live here, with the
// question play, so that the play needs nothing of the hints above it.
struct HintLists {
    // The tiles that carry the title's letters: entry k belongs to answer cell k.
    std::vector<AllSymbolsScript*> write_letters;
    // The decoy tiles.
    std::vector<AllSymbolsScript*> wrong_letters;
};

}  // namespace game
