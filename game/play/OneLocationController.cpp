/*
 * Reads the cartoon table on awake and deals it to the question screen as a shuffled queue. A
 * failed read is logged and the round still starts, with an empty queue.
 */
#include "game/play/OneLocationController.hpp"

#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "game/play/CatalogueTable.hpp"
#include "game/play/GameScreen.hpp"

namespace game {

void OneLocationController::awake() {
    tt::Engine& engine = tt::Engine::current();
    std::string why;
    const std::optional<std::vector<CatalogueTable::Cartoon>> rows =
        CatalogueTable::read_cartoons(CatalogueTable::single_file(engine.resources().root()), &why);
    if (!rows) {
        engine.log().error("catalogue: the single-list variant has no cartoons: " + why);
    } else {
        for (const CatalogueTable::Cartoon& row : *rows) {
            All_cartoons.emplace_back(row.title, row.path);
        }
    }
    StartGame();
}

// Draws without replacement from a copy, so each cartoon comes up once: from A, B, C the draws 1,
// 1, 0 give B, C, A.
void OneLocationController::StartGame() {
    std::vector<Cartoon1> remaining = All_cartoons;
    std::vector<Cartoon1> queue;
    tt::Random& random = tt::Engine::current().random();
    while (!remaining.empty()) {
        const auto drawn =
            static_cast<std::size_t>(random.range(static_cast<int>(remaining.size())));
        queue.push_back(std::move(remaining[drawn]));
        remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(drawn));
    }
    if (gs == nullptr) {
        return;
    }
    gs->currCartoons = std::move(queue);
    // RefreshCartoon() needs a pending cartoon, so an empty catalogue stops here.
    if (!gs->currCartoons.empty()) {
        gs->RefreshCartoon();
    }
}

}  // namespace game
