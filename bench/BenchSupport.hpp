#pragma once

// What the benchmarks share: a throwaway folder, an off-screen software renderer of the
// window's size, per-frame times with their percentiles, and the whole game driven by taps that
// stop the run loudly when a control is missing, so that a renamed control cannot make a
// benchmark measure some other screen.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/platform/SdlPtr.hpp"
#include "engine/render/Renderer.hpp"

namespace bench {

inline const std::filesystem::path content_dir = TT_BENCH_CONTENT_DIR;
// The lock file the benchmarks' stores take in their folders.
inline constexpr std::string_view lock_file_name = "bench.lock";

[[noreturn]] inline void fail(const std::string& why) {
    std::fprintf(stderr, "benchmark set-up failed: %s\n", why.c_str());
    std::exit(1);
}

// A temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "toontiles-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            fail("no temporary folder");
        }
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The software renderer on a 540 x 960 surface, the window's default size: what screenshots use,
// and the slowest way the game draws.
class Offscreen {
public:
    Offscreen()
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)),
          sdl_(SDL_CreateSoftwareRenderer(surface_.get())),
          renderer_(sdl_.get(), content_dir / "fonts" / "game.ttf") {}

    void draw(tt::Engine& engine) {
        renderer_.draw(engine);
        SDL_RenderPresent(sdl_.get());
    }
    const tt::Renderer& renderer() const { return renderer_; }

private:
    tt::SdlPtr<SDL_Surface> surface_;
    tt::SdlPtr<SDL_Renderer> sdl_;
    tt::Renderer renderer_;
};

// Microseconds per frame; the figures of a run go into its counters.
class FrameTimes {
public:
    // Runs and times one frame; gives its time in seconds.
    template <class Frame>
    double time(Frame&& frame) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        times_.push_back(took.count() * 1e6);
        return took.count();
    }
    double percentile(double p) const {
        if (times_.empty()) {
            return 0;
        }
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1))];
    }
    // p50, p99 and the worst frame, and their ratio to `empty` when given.
    void report(benchmark::State& state, const FrameTimes* empty = nullptr) const {
        state.counters["p50_us"] = percentile(0.5);
        state.counters["p99_us"] = percentile(0.99);
        state.counters["max_us"] = percentile(1.0);
        if (empty != nullptr && empty->percentile(0.5) > 0) {
            state.counters["p50_x_empty"] = percentile(0.5) / empty->percentile(0.5);
            state.counters["p99_x_empty"] = percentile(0.99) / empty->percentile(0.99);
        }
    }

private:
    std::vector<double> times_;
};

// The times of empty frames (an engine with an empty scene, cleared and presented) drawn on
// the same kind of renderer, for the ratio of a real frame to the fixed cost of one.
inline FrameTimes empty_frames(int count = 300) {
    tt::Engine engine({.content_dir = content_dir, .quiet_log = true});
    engine.register_scene("Empty", [](tt::Scene&) {});
    engine.load_scene("Empty");
    Offscreen out;
    FrameTimes times;
    for (int i = 0; i < count; ++i) {
        times.time([&] {
            engine.frame(1.0 / 60.0);
            out.draw(engine);
        });
    }
    return times;
}

// The process's resident memory, in bytes.
inline std::size_t resident_bytes() {
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The most the process has been resident so far, in bytes (VmHWM): the peak figure that
// `/usr/bin/time -v` reports at the end of a run.
inline std::size_t peak_resident_bytes() {
    std::size_t kilobytes = 0;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            if (std::sscanf(line, "VmHWM: %zu kB", &kilobytes) == 1) {
                break;
            }
        }
        std::fclose(status);
    }
    return kilobytes * 1024;
}

}  // namespace bench
