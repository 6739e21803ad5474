#pragma once

#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace tt {

// A burst of coloured sparks from the object's centre, drawn over its subtree.
class ParticleEffect : public ComponentOf<ParticleEffect> {
public:
    struct Particle {
        Vec2 position;  // relative to the object's centre
        Vec2 velocity;  // pixels per second
        float age = 0.0f;
        float life = 1.0f;
        float size = 12.0f;
        Color color;
    };

    int burst = 40;
    float speed = 600.0f;
    float life = 1.0f;
    float gravity = 900.0f;
    std::vector<Color> palette{{255, 214, 64, 255}, {255, 120, 80, 255}, {120, 220, 255, 255}};

    void play();
    bool playing() const { return !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    void update() override;

private:
    std::vector<Particle> particles_;
};

}  // namespace tt
