#pragma once

#include <cstdint>
#include <random>

namespace tt {

// Uniform random numbers, seedable so that tests and scripts replay the same game. The draws are
// our own arithmetic over the 64-bit Mersenne Twister, whose output the C++ standard fixes bit for
// bit: the standard library's distributions are not fixed, and differ between the desktop's and
// the browser's libraries, so a seed would otherwise deal another game in the browser.
class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}

    // A uniformly drawn r with 0 <= r < n; 0 when n <= 0. Multiplies a 32-bit draw by n and keeps
    // the high half, redrawing the few values that would favour some results (Lemire's method).
    int range(int n) {
        if (n <= 0) {
            return 0;
        }
        const auto bound = static_cast<std::uint32_t>(n);
        std::uint64_t product = std::uint64_t{draw32()} * bound;
        if (static_cast<std::uint32_t>(product) < bound) {
            const std::uint32_t threshold = (0u - bound) % bound;
            while (static_cast<std::uint32_t>(product) < threshold) {
                product = std::uint64_t{draw32()} * bound;
            }
        }
        return static_cast<int>(product >> 32);
    }
    // A uniformly drawn float in [min, max), from the draw's top 24 bits.
    float range(float min, float max) {
        const float unit = static_cast<float>(engine_() >> 40) * 0x1.0p-24f;
        const float value = min + (max - min) * unit;
        return value < max ? value : min;
    }
    void seed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::uint32_t draw32() { return static_cast<std::uint32_t>(engine_() >> 32); }

    std::mt19937_64 engine_;
};

}  // namespace tt
