#pragma once

#include "engine/core/Component.hpp"

namespace tt {

// Lays out the object's active children in order, centred, each at its own size, with
// `spacing` pixels between them: left to right, or top to bottom when vertical.
class Row : public ComponentOf<Row> {
public:
    float spacing = 8.0f;
    bool vertical = false;

    void update() override { layout(); }
    void layout();
};

}  // namespace tt
