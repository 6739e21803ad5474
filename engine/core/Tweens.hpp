#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.hpp"

namespace tt {

class Object;
class Random;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack };

float apply_ease(Ease ease, float t);

// Tweens move a value to a target over a time. Each belongs to its target's object and stops
// when that object is destroyed. Tweens advance once per frame in the order they were made, so
// when two act on the same value, the later one wins.
class Tweens {
public:
    explicit Tweens(Random& random) : random_(random) {}

    void move(Object& target, Vec3 local_position, float seconds, Ease ease = Ease::OutQuad);
    void scale(Object& target, Vec3 scale, float seconds, Ease ease = Ease::OutQuad);
    // Tints a component that has a colour (a label, a picture).
    template <class Tinted>
    void color(Tinted& tinted, Color to, float seconds, Ease ease = Ease::Linear) {
        const Color from = tinted.color;
        custom(tinted.object(), seconds, ease,
               [&tinted, from, to](float t) { tinted.color = lerp(from, to, t); });
    }
    // Shakes the rotation about the screen axis: `vibrato` swings of up to `strength` degrees,
    // each jittered by up to `randomness` percent, shrinking towards the end when `fade_out`;
    // the rotation returns to where it started.
    void shake_rotation(Object& target, float seconds, float strength, int vibrato = 10,
                        float randomness = 90.0f, bool fade_out = true, Ease ease = Ease::OutQuad);
    // A custom tween: `apply` receives the eased progress 0..1 every frame, 1 last.
    void custom(Object& owner, float seconds, Ease ease, std::function<void(float)> apply);

    void kill(const Object& target);
    void advance(double dt);
    std::size_t running() const { return tweens_.size(); }
    void clear() { tweens_.clear(); }

private:
    struct Tween {
        std::weak_ptr<int> alive;
        const Object* owner;
        float duration;
        float elapsed = 0.0f;
        Ease ease;
        std::function<void(float)> apply;
    };
    void sweep();  // drops the finished and killed tweens

    std::vector<Tween> tweens_;  // a duration below 0 marks a finished or killed tween
    Random& random_;
    bool advancing_ = false;
};

}  // namespace tt
