/*
 * Measures the active children in a first pass and places them in a second, each time update()
 * runs, so positions set on them elsewhere are overwritten.
 */
#include "engine/ui/Row.hpp"

#include "engine/core/Object.hpp"

namespace tt {

void Row::layout() {
    Object& self = object();
    float total = 0.0f;
    int count = 0;
    for (const auto& child : self.children()) {
        if (child->active_self()) {
            const Vec2 size = child->size();
            total += vertical ? size.y : size.x;
            ++count;
        }
    }
    // Without children the count below would be -1 and add negative spacing.
    if (count == 0) {
        return;
    }
    total += spacing * static_cast<float>(count - 1);
    // Widths 100 and 50 with spacing 8 total 158: the cursor starts at -79, and the centres land
    // at -29 and 54.
    float cursor = -total / 2;
    for (const auto& child : self.children()) {
        if (!child->active_self()) {
            continue;
        }
        const Vec2 size = child->size();
        const float extent = vertical ? size.y : size.x;
        // Centre the child's rectangle on the row's centre, then slide it along the row.
        child->rect = RectTransform::sized(size.x, size.y);
        if (vertical) {
            child->transform.position.x = 0.0f;
            child->transform.position.y = cursor + extent / 2;
        } else {
            child->transform.position.x = cursor + extent / 2;
            child->transform.position.y = 0.0f;
        }
        cursor += extent + spacing;
    }
}

}  // namespace tt
