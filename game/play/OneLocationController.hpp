#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "game/play/Cartoon1.hpp"

namespace game {

class GameScreen;

// The catalogue of the single-list variant: a few cartoons with Russian titles, asked in a new
// random order each time the variant starts. The titles and picture paths come from
// content/catalogue/single.tsv.
class OneLocationController : public tt::ComponentOf<OneLocationController> {
public:
    std::vector<Cartoon1> All_cartoons;  // in table order; never reordered
    GameScreen* gs = nullptr;            // the variant's question screen, set by the scene

    // Fills All_cartoons and starts the first round.
    void awake() override;
    // Starts a round: hands the screen every cartoon of All_cartoons once, in a new random
    // order (a picture that failed to load included), and shows the first.
    void StartGame();
};

}  // namespace game
