/*
 * Runs timed changes to objects: each tween stores a function that takes eased progress, and
 * advance() calls it once per frame until the raw progress reaches 1. move(), scale() and
 * shake_rotation() capture the starting value and hand a lambda to custom(), which stores it.
 * Removal takes two steps, shared by kill() and advance(): a negative duration marks a tween, and
 * sweep() erases the marked ones once no walk is under way.
 */
#include "engine/core/Tweens.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"

namespace tt {

float apply_ease(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            // Overshoots before settling: t = 0.5 gives about 1 - 0.338 + 0.425 = 1.088, while t =
            // 1 gives 1.
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        }
    }
    return t;
}

void Tweens::custom(Object& owner, float seconds, Ease ease, std::function<void(float)> apply) {
    // Applied at once and not stored: advance() divides by the duration, and a negative one would
    // read as killed.
    if (seconds <= 0.0f) {
        apply(1.0f);
        return;
    }
    tweens_.push_back({owner.liveness(), &owner, seconds, 0.0f, ease, std::move(apply)});
}

void Tweens::move(Object& target, Vec3 to, float seconds, Ease ease) {
    // Read when the call is made, not on the first advance, so changes made to the position in
    // between are overwritten.
    const Vec3 from = target.transform.position;
    custom(target, seconds, ease, [&target, from, to](float t) {
        target.transform.position = {lerp(from.x, to.x, t), lerp(from.y, to.y, t),
                                     lerp(from.z, to.z, t)};
    });
}

void Tweens::scale(Object& target, Vec3 to, float seconds, Ease ease) {
    const Vec3 from = target.transform.scale;
    custom(target, seconds, ease, [&target, from, to](float t) {
        target.transform.scale = {lerp(from.x, to.x, t), lerp(from.y, to.y, t),
                                  lerp(from.z, to.z, t)};
    });
}

void Tweens::shake_rotation(Object& target, float seconds, float strength, int vibrato,
                            float randomness, bool fade_out, Ease ease) {
    const float rest = target.transform.rotation;
    const int swings = std::max(1, vibrato);
    // Precomputed swing targets: alternating sides, jittered, fading when asked.
    std::vector<float> peaks;
    for (int i = 0; i < swings; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        // With randomness 90 the draw stays below 0.5, so jitter leaves a swing more than half its
        // strength.
        const float jitter =
            1.0f - random_.range(0.0f, std::clamp(randomness, 0.0f, 180.0f) / 180.0f);
        // With 10 swings the factor falls from 1 to 0.1.
        const float fade =
            fade_out ? 1.0f - static_cast<float>(i) / static_cast<float>(swings) : 1.0f;
        peaks.push_back(side * strength * jitter * fade);
    }
    peaks.push_back(0.0f);
    custom(target, seconds, ease, [&target, rest, peaks](float t) {
        // Ten swings give 11 peaks, so t = 0.25 is position 2.5, halfway from peaks[1] to
        // peaks[2].
        const float position = t * static_cast<float>(peaks.size() - 1);
        const auto index = static_cast<std::size_t>(std::floor(position));
        // Reached at t = 1, and by an ease that overshoots it; writes back the exact starting
        // angle.
        if (index + 1 >= peaks.size()) {
            target.transform.rotation = rest;
            return;
        }
        const float from = index == 0 ? 0.0f : peaks[index - 1];
        const float local = position - static_cast<float>(index);
        target.transform.rotation = rest + lerp(from, peaks[index], local);
    });
}

void Tweens::kill(const Object& target) {
    // Marked, then swept: an apply that kills tweens (its own among them) must not shorten the
    // list that advance() is walking.
    for (Tween& tween : tweens_) {
        // The value stays where the tween left it; no final apply with 1 is made.
        if (tween.owner == &target) {
            tween.duration = -1.0f;
        }
    }
    if (!advancing_) {
        sweep();
    }
}

void Tweens::sweep() {
    std::erase_if(tweens_, [](const Tween& t) { return t.duration < 0.0f; });
}

void Tweens::advance(double dt) {
    // Tweens made while we advance (by an apply) wait for the next frame.
    const std::size_t count = tweens_.size();
    advancing_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = tweens_[i];
        if (tween.duration < 0.0f) {
            continue;  // killed earlier in this frame
        }
        if (tween.alive.expired()) {
            tween.duration = -1.0f;
            continue;
        }
        tween.elapsed += static_cast<float>(dt);
        const float t = std::min(1.0f, tween.elapsed / tween.duration);
        // Moved out while it runs, since the list may grow inside apply; moving a function
        // keeps its target where it is, so a running tween allocates nothing.
        std::function<void(float)> apply = std::move(tween.apply);
        // From here on the entry is reached by index: apply may add a tween and reallocate the
        // list, which would leave `tween` dangling.
        apply(apply_ease(tweens_[i].ease, t));
        tweens_[i].apply = std::move(apply);
        // Tests the raw progress, so an overshooting ease does not end the tween early.
        if (t >= 1.0f) {
            tweens_[i].duration = -1.0f;
        }
    }
    advancing_ = false;
    sweep();
}

}  // namespace tt
