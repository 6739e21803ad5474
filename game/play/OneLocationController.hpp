#pragma once

#include <vector>

#include "engine/Object.hpp"
#include "game/play/Cartoon1.hpp"

namespace game {

// The catalogue of the single-list variant: a few cartoons with Russian titles, asked in a new
// random order each time the variant starts. The titles and picture paths come from
// content/catalogue/single.tsv.
class OneLocationController : public tt::ComponentOf<OneLocationController> {
public:
    std::vector<Cartoon1> All_cartoons;  // in table order; never reordered
    // The pending cartoons of the current round, first to be asked first. The variant's question
    // screen takes its list from here.
    std::vector<Cartoon1> queue;

    // Fills All_cartoons and starts the first round.
    void awake() override;
    // Draws a new order: every cartoon of All_cartoons once, a picture that failed to load
    // included.
    void StartGame();
};

}  // namespace game
