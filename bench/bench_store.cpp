// The cost the progress store adds to a frame: a frame that stored a few values (a solved
// question stores the balance, the question index and the location's stars) and the far more
// common frame that stored nothing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/PlatformLog.hpp"
#include "engine/Store.hpp"

namespace {

// A store in a fresh temporary folder, removed with it, holding about as many keys as the game.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "toontiles-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            folder_ = pattern;
        }
        log_.set_quiet(true);
        store_ = tt::Store::open(folder_.empty() ? folder_ : folder_ / "progress.db", log_);
        for (int key = 0; key < 100; ++key) {
            store_->set_int("key" + std::to_string(key), key);
        }
        store_->end_frame();
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        if (!folder_.empty()) {
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    tt::Store& operator*() { return *store_; }
    tt::Store* operator->() { return store_.get(); }

private:
    std::filesystem::path folder_;
    tt::PlatformLog log_;
    std::unique_ptr<tt::Store> store_;
};

void BM_EndFrameWithThreeWrites(benchmark::State& state) {
    BenchStore store;
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        store->set_float("money", static_cast<float>(frame));
        store->set_int("1Loc_quest", frame);
        store->set_int("stars_loc_1", frame);
        store->end_frame();
    }
    if (store->file().empty()) {
        state.SkipWithError("no temporary folder for the store file");
    }
}
BENCHMARK(BM_EndFrameWithThreeWrites);

void BM_EndFrameWithoutWrites(benchmark::State& state) {
    BenchStore store;
    for (auto _ : state) {
        store->end_frame();
    }
}
BENCHMARK(BM_EndFrameWithoutWrites);

}  // namespace

BENCHMARK_MAIN();
