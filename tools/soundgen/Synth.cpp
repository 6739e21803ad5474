/*
 * Mixes notes into a buffer of samples and writes it out as a 16-bit mono WAV. Notes are summed,
 * so overlapping ones can pass 1; normalise belongs after the last add, and write_wav cuts off
 * whatever is still too loud. The noise state runs on from note to note, so the order of the add
 * calls shapes the noise.
 */
#include "tools/soundgen/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

namespace soundgen {

namespace {
constexpr double fade_out = 0.006;  // seconds: a note never ends on a click

// `phase` counts whole cycles, not radians, and only its fraction matters. The triangle runs from
// -1 at 0 through 0 at 0.25 to 1 at 0.5. Noise ignores the phase, so a noise note's frequency
// changes nothing; its top 24 bits are scaled to -1 up to just under 1.
double wave_at(Wave wave, double phase, std::uint32_t& noise) {
    const double cycle = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return std::sin(2.0 * std::numbers::pi * cycle);
        case Wave::Triangle:
            return 1.0 - 4.0 * std::abs(cycle - 0.5);
        case Wave::Square:
            return cycle < 0.5 ? 0.6 : -0.6;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0.0;
}

// Lowest byte first on any machine, as WAV needs: 0x1234 in two bytes goes out as 34 12.
void put_le(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}
}  // namespace

// Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz.
double pitch(int semitones_from_a4) {
    return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0);
}

Track::Track(double seconds, bool loops)
    : samples_(static_cast<std::size_t>(seconds * rate), 0.0), loops_(loops) {}

void Track::add(const Note& note) {
    const auto first = static_cast<std::size_t>(note.start * rate);
    const auto count = static_cast<std::size_t>(note.length * rate);
    const double glide_to = note.hz_end > 0 ? note.hz_end : note.hz;
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double hz = note.hz + (glide_to - note.hz) * (t / note.length);
        // The phase is summed step by step so that a glide ends on its target: with hz * t
        // instead, a glide from 400 to 600 Hz would end near 800.
        phase += hz / rate;
        double envelope = note.attack > 0 ? std::min(1.0, t / note.attack) : 1.0;
        if (note.decay > 0 && t > note.attack) {
            envelope *= std::exp(-(t - note.attack) / note.decay);
        }
        envelope *= std::min(1.0, (note.length - t) / fade_out);
        std::size_t at = first + i;
        if (at >= samples_.size()) {
            if (!loops_) {
                break;
            }
            // On a loop, the tail is added to what already sounds at the start.
            at %= samples_.size();
        }
        samples_[at] += note.gain * envelope * wave_at(note.wave, phase, noise_);
    }
}

void Track::normalise(double peak) {
    double loudest = 0.0;
    for (double s : samples_) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence is left alone, since scaling it would divide by zero.
    if (loudest > 0.0) {
        for (double& s : samples_) {
            s *= peak / loudest;
        }
    }
}

bool Track::write_wav(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary);
    const auto data_bytes = static_cast<std::uint32_t>(samples_.size() * 2);
    out.write("RIFF", 4);
    // 36 is what follows this field before the samples: 4 bytes of "WAVE", 24 of format block and
    // 8 of data heading.
    put_le(out, 36 + data_bytes, 4);
    out.write("WAVEfmt ", 8);
    put_le(out, 16, 4);        // the format block's size
    put_le(out, 1, 2);         // PCM
    put_le(out, 1, 2);         // mono
    put_le(out, rate, 4);      // samples a second
    put_le(out, rate * 2, 4);  // bytes a second
    put_le(out, 2, 2);         // bytes a sample
    put_le(out, 16, 2);        // bits a sample
    out.write("data", 4);
    put_le(out, data_bytes, 4);
    for (double s : samples_) {
        // Clamped before the cast, as 1.5 would not fit 16 bits; it becomes 32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
        put_le(out, static_cast<std::uint16_t>(value), 2);
    }
    return static_cast<bool>(out);
}

}  // namespace soundgen
