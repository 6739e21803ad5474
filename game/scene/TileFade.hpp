#pragma once

#include <cstdint>
#include <vector>

#include "engine/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// The look of a letter tile: its panels follow the letter's opacity, so that a tile fades out
// of the pool and back in on its cell as one piece instead of its letter alone.
class TileFade : public tt::ComponentOf<TileFade> {
public:
    TileFade(const tt::Text& letter, const std::vector<tt::Image*>& panels) : letter_(&letter) {
        for (tt::Image* panel : panels) {
            panels_.push_back({panel, panel->color, panel->gradient_bottom, panel->outline});
        }
    }

    void update() override {
        const int opacity = letter_->color.a;
        auto fade = [opacity](tt::Color built) {
            return built.with_alpha(static_cast<std::uint8_t>(built.a * opacity / 255));
        };
        for (const Built& built : panels_) {
            built.panel->color = fade(built.color);
            built.panel->gradient_bottom = fade(built.gradient_bottom);
            built.panel->outline = fade(built.outline);
        }
    }

private:
    struct Built {  // a panel and the colours the layout gave it
        tt::Image* panel;
        tt::Color color;
        tt::Color gradient_bottom;
        tt::Color outline;
    };
    const tt::Text* letter_;
    std::vector<Built> panels_;
};

}  // namespace game
