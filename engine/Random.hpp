#pragma once

#include <cstdint>
#include <random>

namespace tt {

// Uniform random integers, seedable so that tests and scripts replay the same game.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A uniformly drawn r with 0 <= r < n; 0 when n <= 0.
    int range(int n) {
        if (n <= 0) {
            return 0;
        }
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }
    // A uniformly drawn float in [min, max).
    float range(float min, float max) {
        return std::uniform_real_distribution<float>(min, max)(engine_);
    }
    void seed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
};

}  // namespace tt
