#include "game/screens/SafeArea.hpp"

#include "engine/Engine.hpp"

namespace game {

namespace {
tt::Object* root_of(tt::Object& object) {
    tt::Object* top = &object;
    while (top->parent() != nullptr) {
        top = top->parent();
    }
    // Only a tree that belongs to a scene is drawn on a canvas.
    return top->scene() != nullptr ? top : nullptr;
}
}  // namespace

void SafeArea::awake() {
    safeAreaRect = &object().rect;
    canvas = root_of(object());
    last_size_ = object().size();
    on_size_changed();
}

void SafeArea::update() {
    const tt::Vec2 size = object().size();
    if (size != last_size_) {
        last_size_ = size;
        on_size_changed();
    }
}

// The notch and the canvas pixels are the device's, read in any scene (the splash has no
// session): straight from the engine's platform.
tt::RectF SafeArea::GetSafeArea() {
    return tt::Engine::current().platform().safe_area();
}

void SafeArea::on_size_changed() {
    const tt::RectF safe = GetSafeArea();
    if (safe != lastSafeArea && canvas != nullptr) {
        lastSafeArea = safe;
        UpdateSizeToSafeArea();
    }
}

void SafeArea::UpdateSizeToSafeArea() {
    const tt::RectF safe = GetSafeArea();
    const tt::Vec2 pixels =
        tt::Engine::current().platform().canvas_pixels();  // the device's, as above
    const tt::Vec2 reciprocal{1.0f / pixels.x, 1.0f / pixels.y};
    safeAreaRect->anchor_min = tt::Vec2{safe.x, safe.y} * reciprocal;
    safeAreaRect->anchor_max = tt::Vec2{safe.x + safe.w, safe.y + safe.h} * reciprocal;
    safeAreaRect->offset_min = {0.0f, 0.0f};
    safeAreaRect->offset_max = {0.0f, 0.0f};
}

}  // namespace game
