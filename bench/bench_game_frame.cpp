// The real game on its busiest screen: a frame of the question screen (every object's frame
// step, the counters rewritten, the routines and tweens) with and without drawing on the
// software renderer, and the cost of building a new board, which happens inside one frame.

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/scene/GameScenes.hpp"

namespace {

const std::filesystem::path content_dir = TT_BENCH_CONTENT_DIR;

// The whole game, headless, on a throwaway store, opened on location 1's first question.
class QuestionScreen {
public:
    QuestionScreen() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "toontiles-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            dir_ = pattern;
        }
        engine_ = std::make_unique<tt::Engine>(
            tt::EngineConfig{.content_dir = content_dir,
                             .store_file = dir_ / "progress.db",
                             .seed = 7,
                             .fake_start = tt::DateTime{2026, 12, 22, 10, 0, 0},
                             .quiet_log = true});
        game::register_game_scenes(*engine_);
        engine_->load_scene("Game");
        frames(2);
        tap("StartChangeLang_eng");
        tap("go_location_screen");
        frames(40);
        tap("Button_Loc1");
        frames(40);
    }
    ~QuestionScreen() {
        engine_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }

    tt::Engine& engine() { return *engine_; }
    void frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine_->frame(1.0 / 60.0);
        }
    }
    void tap(const char* name) {
        if (tt::Object* target = engine_->find(name)) {
            engine_->tap(*target);
        }
        frames(1);
    }

private:
    std::filesystem::path dir_;
    std::unique_ptr<tt::Engine> engine_;
};

void count_objects(benchmark::State& state, tt::Engine& engine) {
    int objects = 0;
    engine.visit_all([&objects](tt::Object&) { ++objects; });
    state.counters["objects"] = objects;
}

void BM_QuestionScreenLogic(benchmark::State& state) {
    QuestionScreen screen;
    for (auto _ : state) {
        screen.engine().frame(1.0 / 60.0);
    }
    count_objects(state, screen.engine());
}
BENCHMARK(BM_QuestionScreenLogic)->Unit(benchmark::kMicrosecond);

void BM_QuestionScreenLogicAndDrawing(benchmark::State& state) {
    QuestionScreen screen;
    tt::SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888));
    tt::SdlPtr<SDL_Renderer> sdl(SDL_CreateSoftwareRenderer(surface.get()));
    tt::Renderer renderer(sdl.get(), content_dir / "fonts" / "game.ttf");
    renderer.draw(screen.engine());  // first draw builds the label textures
    const std::size_t builds_before = renderer.text_builds();
    for (auto _ : state) {
        screen.engine().frame(1.0 / 60.0);
        renderer.draw(screen.engine());
    }
    state.counters["text_builds_while_measured"] =
        static_cast<double>(renderer.text_builds() - builds_before);
    count_objects(state, screen.engine());
}
BENCHMARK(BM_QuestionScreenLogicAndDrawing)->Unit(benchmark::kMicrosecond);

void BM_NewBoard(benchmark::State& state) {
    QuestionScreen screen;
    for (auto _ : state) {
        game::FirstGameScreen::instace->RefreshCartoons();
        screen.engine().frame(1.0 / 60.0);  // the old cells are destroyed at the frame's end
    }
}
BENCHMARK(BM_NewBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
