#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.hpp"

namespace game {

// A letter tile stands raised on its lip in the pool and lies flat, with a bar under its letter,
// in an answer cell: placed and free tiles differ in shape, not in colour alone.
class PlacedTileLook : public tt::ComponentOf<PlacedTileLook> {
public:
    // `placed` tells where the tile is; `face` is the tile's face panel, whose bottom edge sits
    // `lip` pixels above the tile's while raised and `inset` while flat; `mark` is the bar.
    PlacedTileLook(std::function<bool(const tt::Object& tile)> placed, tt::Object& face,
                   tt::Object& mark, float lip, float inset)
        : placed_(std::move(placed)), face_(&face), mark_(&mark), lip_(lip), inset_(inset) {}

    void update() override {
        const bool placed = placed_(object());
        if (placed == shown_placed_) {
            return;
        }
        shown_placed_ = placed;
        face_->rect.offset_max.y = placed ? -inset_ : -lip_;
        mark_->set_active(placed);
    }

private:
    std::function<bool(const tt::Object& tile)> placed_;
    tt::Object* face_;
    tt::Object* mark_;
    float lip_;  // canvas pixels
    float inset_;
    bool shown_placed_ = false;
};

}  // namespace game
