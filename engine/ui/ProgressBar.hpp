#pragma once

#include <algorithm>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace tt {

// A bar filled from the left by `value`, 0 to 1.
class ProgressBar : public ComponentOf<ProgressBar> {
public:
    float value() const { return value_; }
    void set_value(float v) { value_ = std::clamp(v, 0.0f, 1.0f); }

    Color background{0, 0, 0, 120};
    Color fill{120, 220, 90, 255};
    float corner_radius = 0.0f;

private:
    float value_ = 0.0f;
};

}  // namespace tt
