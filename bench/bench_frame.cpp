// One frame of a busy made-up screen (300 rounded tiles, half of them with a label rewritten
// every frame) drawn off-screen by the software renderer, beside an empty frame of the same
// run, so the figure reads as a ratio to the fixed cost of clearing and presenting.

#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Rewrites its label every frame from a value, as the game's counters do.
struct Counter : tt::ComponentOf<Counter> {
    tt::Text* label = nullptr;
    int value = 0;
    void update() override { label->text = std::to_string(value); }
};

// A grid of rounded tiles, every other one with a counter label on it.
void build_busy(tt::Scene& scene, int objects) {
    tt::Object& root = scene.root();
    root.add<tt::Image>(tt::Color{40, 60, 110, 255}).gradient_bottom = {120, 40, 90, 255};
    for (int i = 1; i < objects; i += 2) {
        tt::Object& tile = root.add_child("tile" + std::to_string(i));
        tile.rect = tt::RectTransform::sized(100, 60);
        tile.transform.position = {static_cast<float>((i % 10) * 105 - 470),
                                   static_cast<float>((i / 10) * 62 - 900), 0};
        tt::Image& look = tile.add<tt::Image>(tt::Color{255, 220, 90, 255});
        look.corner_radius = 14;
        tt::Object& text = tile.add_child("label");
        text.rect = tt::RectTransform::stretch(4);
        auto& counter = text.add<Counter>();
        counter.label = &text.add<tt::Text>("", 36.0f, tt::Color{80, 30, 10, 255});
        counter.value = i;
    }
}

void run_frames(benchmark::State& state, int objects, bool draw) {
    static const bench::FrameTimes empty = bench::empty_frames();
    tt::Engine engine({.content_dir = bench::content_dir, .quiet_log = true});
    engine.register_scene("Bench", [objects](tt::Scene& scene) { build_busy(scene, objects); });
    engine.load_scene("Bench");
    bench::Offscreen out;
    bench::FrameTimes times;
    for (auto _ : state) {
        times.time([&] {
            engine.frame(1.0 / 60.0);
            if (draw) {
                out.draw(engine);
            }
        });
    }
    times.report(state, draw ? &empty : nullptr);
    state.counters["draw_calls"] = static_cast<double>(out.renderer().draw_calls());
    state.counters["text_builds"] = static_cast<double>(out.renderer().text_builds());
}

void BM_BusyFrame(benchmark::State& state) {
    run_frames(state, 300, true);
}
// The busy frame's logic alone, to tell its cost from the drawing's.
void BM_BusyFrameLogicOnly(benchmark::State& state) {
    run_frames(state, 300, false);
}

}  // namespace

BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BusyFrameLogicOnly)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
