/*
 * play() adds a burst to one shared list and update() moves, ages and drops its particles, so a
 * burst played during another simply joins it.
 */
#include "engine/ui/ParticleEffect.hpp"

#include <cmath>
#include <numbers>

#include "engine/core/Clock.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"

namespace tt {

void ParticleEffect::play() {
    Random& random = object().scene()->random();
    for (int i = 0; i < burst; ++i) {
        const float angle = random.range(0.0f, 2 * std::numbers::pi_v<float>);
        const float velocity = speed * random.range(0.4f, 1.0f);
        Particle p;
        // At speed 600 a spark flies 240 to 600 in a random direction, then loses 300 from y;
        // gravity adds to y, so this is a kick against it.
        p.velocity = {std::cos(angle) * velocity, std::sin(angle) * velocity - speed * 0.5f};
        p.life = life * random.range(0.6f, 1.0f);
        p.size = random.range(8.0f, 18.0f);
        p.color =
            palette.empty()
                ? Color{}
                : palette[static_cast<std::size_t>(random.range(static_cast<int>(palette.size())))];
        particles_.push_back(p);
    }
}

void ParticleEffect::update() {
    const auto dt = static_cast<float>(object().scene()->clock().dt());
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Once the last particle goes, playing() turns false.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
}

}  // namespace tt
