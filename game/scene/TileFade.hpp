#pragma once

#include <utility>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/FadeGroup.hpp"

namespace game {

// The look of a letter tile: its panels follow the letter's opacity, so that a tile fades out
// of the pool and back in on its cell as one piece instead of its letter alone.
class TileFade : public tt::ComponentOf<TileFade> {
public:
    TileFade(const tt::Text& letter, FadeGroup panels)
        : letter_(&letter), panels_(std::move(panels)) {}

    void update() override { panels_.apply(static_cast<float>(letter_->color.a) / 255.0f); }

private:
    const tt::Text* letter_;
    FadeGroup panels_;
};

}  // namespace game
