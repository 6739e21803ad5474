// An outside probe of a running game, loaded with LD_PRELOAD: it counts the SDL drawing calls
// of every frame (from one present to the next) and the main thread's CPU time per frame, and,
// when the game closes its renderer, times empty frames (clear and present) of the same window
// so that a frame's cost reads as a ratio to the fixed cost of the window. It changes nothing in
// the game. Report: the last TT_PROBE_LAST frames (default 240), written to stderr.

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

double thread_ms() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double wall_ms() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Frame {
    double cpu_ms;
    double wall_ms;
    long calls;
};

struct Probe {
    double started = wall_ms();
    double first_present = -1;
    double last_cpu = -1;
    double last_wall = 0;
    long calls = 0;
    std::vector<Frame> frames;
} probe;

template <class F>
F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

}  // namespace

#define TT_COUNTED(ret, name, params, args)            \
    extern "C" ret name params {                       \
        static auto real = next<ret(*) params>(#name); \
        ++probe.calls;                                 \
        return real args;                              \
    }

TT_COUNTED(int, SDL_RenderFillRect, (SDL_Renderer * r, const SDL_Rect* a), (r, a))
TT_COUNTED(int, SDL_RenderFillRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a))
TT_COUNTED(int, SDL_RenderFillRects, (SDL_Renderer * r, const SDL_Rect* a, int n), (r, a, n))
TT_COUNTED(int, SDL_RenderFillRectsF, (SDL_Renderer * r, const SDL_FRect* a, int n), (r, a, n))
TT_COUNTED(int, SDL_RenderCopy,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d), (r, t, s, d))
TT_COUNTED(int, SDL_RenderCopyF,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d), (r, t, s, d))
TT_COUNTED(int, SDL_RenderCopyEx,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_Rect* d, double a,
            const SDL_Point* c, SDL_RendererFlip f),
           (r, t, s, d, a, c, f))
TT_COUNTED(int, SDL_RenderCopyExF,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Rect* s, const SDL_FRect* d, double a,
            const SDL_FPoint* c, SDL_RendererFlip f),
           (r, t, s, d, a, c, f))
TT_COUNTED(int, SDL_RenderGeometry,
           (SDL_Renderer * r, SDL_Texture* t, const SDL_Vertex* v, int nv, const int* i, int ni),
           (r, t, v, nv, i, ni))
TT_COUNTED(int, SDL_RenderDrawLineF, (SDL_Renderer * r, float a, float b, float c, float d),
           (r, a, b, c, d))
TT_COUNTED(int, SDL_RenderDrawRectF, (SDL_Renderer * r, const SDL_FRect* a), (r, a))

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    real(renderer);
    const double cpu = thread_ms(), wall = wall_ms();
    if (probe.first_present < 0) {
        probe.first_present = wall - probe.started;
    }
    if (probe.last_cpu >= 0) {
        probe.frames.push_back({cpu - probe.last_cpu, wall - probe.last_wall, probe.calls});
    }
    probe.last_cpu = cpu;
    probe.last_wall = wall;
    probe.calls = 0;
}

extern "C" void SDL_DestroyRenderer(SDL_Renderer* renderer) {
    static auto real = next<void (*)(SDL_Renderer*)>("SDL_DestroyRenderer");
    static auto present = next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
    const char* last_env = std::getenv("TT_PROBE_LAST");
    const std::size_t last = last_env ? std::strtoul(last_env, nullptr, 10) : 240;
    std::vector<Frame> frames = probe.frames;
    // The start-up frames: the window's first frame, and the longest frame of the first two
    // seconds, which is the one that builds the main scene after the splash.
    double longest_early = 0;
    double elapsed = 0;
    for (const Frame& f : frames) {
        elapsed += f.wall_ms;
        if (elapsed > 2500) {
            break;
        }
        longest_early = std::max(longest_early, f.wall_ms);
    }
    if (frames.size() > last) {
        frames.erase(frames.begin(), frames.end() - static_cast<long>(last));
    }
    std::vector<double> cpu, calls;
    for (const Frame& f : frames) {
        cpu.push_back(f.cpu_ms);
        calls.push_back(static_cast<double>(f.calls));
    }
    std::vector<double> empty;
    double before = thread_ms();
    for (int i = 0; i < 120; ++i) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        present(renderer);
        const double now = thread_ms();
        empty.push_back(now - before);
        before = now;
    }
    const double p50 = percentile(cpu, 0.5), p99 = percentile(cpu, 0.99);
    const double e50 = percentile(empty, 0.5), e99 = percentile(empty, 0.99);
    std::fprintf(stderr,
                 "probe: %zu frames measured\n"
                 "probe: draw calls per frame: p50 %.0f, max %.0f\n"
                 "probe: main-thread CPU per frame: p50 %.3f ms, p99 %.3f ms\n"
                 "probe: empty frame of the same window: p50 %.3f ms, p99 %.3f ms\n"
                 "probe: ratio to the empty frame: p50 %.1fx, p99 %.1fx\n"
                 "probe: first frame %.1f ms after start; longest start-up frame %.1f ms\n",
                 frames.size(), percentile(calls, 0.5), percentile(calls, 1.0), p50, p99, e50, e99,
                 e50 > 0 ? p50 / e50 : 0.0, e99 > 0 ? p99 / e99 : 0.0, probe.first_present,
                 longest_early);
    real(renderer);
}
