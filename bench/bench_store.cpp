// The cost the progress store adds to a frame, at the game's pace: one frame every 1/60 s, each
// ending with the store's commit, as the game's frame loop does. A frame that stored a few
// values (a solved question stores the balance, the question index and the location's stars)
// and the far more common frame that stored nothing; p50 and p99 of the commit.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "BenchSupport.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/Store.hpp"

namespace {

constexpr auto frame_interval = std::chrono::microseconds(16'667);

// A store in a fresh temporary folder holding about as many keys as the game.
class BenchStore {
public:
    BenchStore() {
        log_.set_quiet(true);
        store_ = tt::Store::open(folder_.path() / "progress.db", log_, bench::lock_file_name);
        for (int key = 0; key < 100; ++key) {
            store_->set_int("key" + std::to_string(key), key);
        }
        store_->end_frame();
        if (store_->file().empty()) {
            bench::fail("the store has no file to commit to");
        }
    }
    tt::Store* operator->() { return store_.get(); }

private:
    bench::TempFolder folder_;
    tt::PlatformLog log_;
    std::unique_ptr<tt::Store> store_;
};

// Runs `frame` once per 1/60 s; the benchmark's time is the store's part of it alone.
template <class Frame>
void at_game_pace(benchmark::State& state, Frame frame) {
    BenchStore store;
    bench::FrameTimes times;
    auto due = std::chrono::steady_clock::now();
    std::int32_t count = 0;
    for (auto _ : state) {
        state.SetIterationTime(times.time([&] { frame(store, ++count); }));
        due += frame_interval;
        std::this_thread::sleep_until(due);
    }
    times.report(state);
}

void BM_CommitWithThreeWrites(benchmark::State& state) {
    at_game_pace(state, [](BenchStore& store, std::int32_t frame) {
        store->set_float("money", static_cast<float>(frame));
        store->set_int("1Loc_quest", frame);
        store->set_int("stars_loc_1", frame);
        store->end_frame();
    });
}
BENCHMARK(BM_CommitWithThreeWrites)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Iterations(600);

void BM_CommitWithoutWrites(benchmark::State& state) {
    at_game_pace(state, [](BenchStore& store, std::int32_t) { store->end_frame(); });
}
BENCHMARK(BM_CommitWithoutWrites)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
