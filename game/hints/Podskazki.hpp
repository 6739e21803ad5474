#pragma once

#include <vector>

#include "engine/Object.hpp"

namespace game {

class AllSymbolsScript;

// The hints panel. The board set-up refills its two tile lists for every question; the hints
// work on them.
class Podskazki : public tt::ComponentOf<Podskazki> {
public:
    static inline Podskazki* instance = nullptr;

    // The tiles that carry the title's letters: entry k belongs to answer cell k.
    std::vector<AllSymbolsScript*> write_letters;
    // The decoy tiles.
    std::vector<AllSymbolsScript*> wrong_letters;

    void awake() override {
        if (instance == nullptr) {
            instance = this;
        }
    }
};

}  // namespace game
