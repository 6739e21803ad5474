#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace game {

// Fits a full-screen panel to the part of the display that notches and rounded corners leave
// free, by setting the panel's anchors to the safe area as fractions of the canvas. It applies
// again when the panel's size changes (a rotation), and only if the safe area moved.
//
// Canvas pixels and the panel's anchors both have y pointing down, so the safe area's top-left
// corner becomes the minimum anchor directly.
class SafeArea : public tt::ComponentOf<SafeArea> {
public:
    tt::RectTransform* safeAreaRect = nullptr;  // the panel's own rectangle, taken at awake
    tt::Object* canvas = nullptr;               // the scene root the panel lives under
    tt::RectF lastSafeArea{};                   // last applied, screen pixels

    void awake() override;
    void update() override;  // watches the panel's size

    static tt::RectF GetSafeArea();
    void UpdateSizeToSafeArea();

private:
    void on_size_changed();
    tt::Vec2 last_size_{};
};

}  // namespace game
