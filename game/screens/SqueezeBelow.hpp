#pragma once

#include "engine/core/Object.hpp"

namespace game {

// Keeps an object's bottom edge where the layout put it while its top edge moves down by as much
// as another object's top edge lies below their parent's top: a picture frame under a top bar
// that the safe area pushed below a notch. The width shrinks with the height, so the frame keeps
// its shape. The object is laid out from its parent's top-left corner.
class SqueezeBelow : public tt::ComponentOf<SqueezeBelow> {
public:
    tt::Object* leader = nullptr;  // a panel that fills the parent where no notch pushes it
    float top = 0.0f;              // the frame as laid out, in its parent's pixels
    float bottom = 0.0f;
    float centre_x = 0.0f;
    float width = 0.0f;

    void update() override;
};

}  // namespace game
