// The real game, headless, drawn off-screen by the software renderer: a frame of each screen
// (every object's frame step, the counters rewritten, the routines and tweens, then the
// drawing), with p50 and p99 per frame, drawing calls per frame and the ratio to an empty frame
// measured in the same run; the frame that builds a new board; and resident memory over a whole
// location.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "BenchSupport.hpp"
#include "GameRun.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/scene/GameScenes.hpp"
#include "game/state/StoreKeys.hpp"

namespace {

using bench::GameRun;

const bench::FrameTimes& empty_frames() {
    static const bench::FrameTimes times = bench::empty_frames();
    return times;
}

// Frames of whatever `run` shows on `out`, logic and drawing.
void measure_frames(benchmark::State& state, GameRun& run, bench::Offscreen& out) {
    out.draw(run.engine());  // the first draw builds the label and panel textures
    const std::size_t text_builds = out.renderer().text_builds();
    const std::size_t panel_builds = out.renderer().panel_builds();
    bench::FrameTimes times;
    std::size_t most_calls = 0;
    for (auto _ : state) {
        times.time([&] {
            run.engine().frame(1.0 / 60.0);
            out.draw(run.engine());
        });
        most_calls = std::max(most_calls, out.renderer().draw_calls());
    }
    times.report(state, &empty_frames());
    state.counters["draw_calls"] = static_cast<double>(out.renderer().draw_calls());
    // A frame is a few hundred drawing calls at most (200 is the figure to stay within).
    state.counters["draw_calls_max"] = static_cast<double>(most_calls);
    state.counters["text_builds_while_measured"] =
        static_cast<double>(out.renderer().text_builds() - text_builds);
    state.counters["panel_builds_while_measured"] =
        static_cast<double>(out.renderer().panel_builds() - panel_builds);
}

void BM_EmptyFrame(benchmark::State& state) {
    for (auto _ : state) {
    }
    empty_frames().report(state);
}
BENCHMARK(BM_EmptyFrame)->Iterations(1);

// A frame of the screen that `open` leads to.
void BM_ScreenFrame(benchmark::State& state, void (GameRun::*open)()) {
    GameRun run;
    // Drawn from the start, as a window is, so that the pictures are decoded for its size.
    bench::Offscreen out;
    out.draw(run.engine());
    (run.*open)();
    measure_frames(state, run, out);
}
BENCHMARK_CAPTURE(BM_ScreenFrame, question_screen, &GameRun::open_question_screen)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, location_list, &GameRun::open_location_list)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, menu, &GameRun::open_menu)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, download_popup, &GameRun::open_download_popup)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, payout_screen, &GameRun::open_payout_screen)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ScreenFrame, withdrawal_screen, &GameRun::open_withdrawal_screen)
    ->Unit(benchmark::kMicrosecond);

void BM_QuestionScreenLogicOnly(benchmark::State& state) {
    GameRun run;
    run.open_question_screen();
    bench::FrameTimes times;
    for (auto _ : state) {
        times.time([&] { run.engine().frame(1.0 / 60.0); });
    }
    times.report(state);
}
BENCHMARK(BM_QuestionScreenLogicOnly)->Unit(benchmark::kMicrosecond);

// Start-up beyond the splash: the main scene built on a first start's store (every start-up
// step runs), its first frame stepped and drawn, and the menu's second frame, when the player
// can tap. The splash's own second is not in it; neither is opening the window.
void BM_StartUpToMenu(benchmark::State& state) {
    bench::FrameTimes build, first_draw;
    for (auto _ : state) {
        GameRun* run = nullptr;
        std::unique_ptr<GameRun> owned;
        build.time([&] {
            owned = std::make_unique<GameRun>();  // loads "Game" and runs two frames
            run = owned.get();
        });
        bench::Offscreen out;
        first_draw.time([&] { out.draw(run->engine()); });
        run->expect_shown("MenuUI");
        state.PauseTiming();
        owned.reset();
        state.ResumeTiming();
    }
    build.report(state);
    state.counters["first_draw_p50_us"] = first_draw.percentile(0.5);
}
BENCHMARK(BM_StartUpToMenu)->Unit(benchmark::kMillisecond)->Iterations(20);

// The splash lasts a second; it is shown afresh every 50 frames, outside the measured time.
void BM_SplashFrame(benchmark::State& state) {
    GameRun run("Splash");
    run.expect_shown("splash_rays");
    bench::Offscreen out;
    bench::FrameTimes times;
    int shown = 0;
    for (auto _ : state) {
        if (++shown % 50 == 0) {
            state.PauseTiming();
            run.engine().load_scene("Splash");
            run.frames(1);
            state.ResumeTiming();
        }
        times.time([&] {
            run.engine().frame(1.0 / 60.0);
            out.draw(run.engine());
        });
    }
    run.expect_shown("splash_rays");
    times.report(state, &empty_frames());
    state.counters["draw_calls"] = static_cast<double>(out.renderer().draw_calls());
}
BENCHMARK(BM_SplashFrame)->Unit(benchmark::kMicrosecond);

// The frame that builds a new board, each time for a question not shown before in the run, as
// the game does when OK is pressed: the next picture was asked for when the previous board was
// built, and the worker decodes it while that question is played (a few frames here). The
// benchmark's time is the frame's logic, where the picture used to be decoded; the drawing of
// the new board's first frame is given beside that of an ordinary frame.
void BM_NewBoard(benchmark::State& state) {
    GameRun run;
    run.open_question_screen();
    bench::Offscreen out;
    bench::FrameTimes logic, first_draw, ordinary_draw;
    int question = 0;
    for (auto _ : state) {
        state.PauseTiming();
        run.engine().store().set_int(game::keys::quest(1), ++question);
        for (int i = 0; i < 10; ++i) {
            run.frames(1);
            ordinary_draw.time([&] { out.draw(run.engine()); });
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        state.ResumeTiming();
        logic.time([&] {
            run.session().board->RefreshCartoons();
            run.engine().frame(1.0 / 60.0);
        });
        state.PauseTiming();
        first_draw.time([&] { out.draw(run.engine()); });
        state.ResumeTiming();
    }
    logic.report(state);
    state.counters["first_draw_p50_us"] = first_draw.percentile(0.5);
    state.counters["first_draw_max_us"] = first_draw.percentile(1.0);
    state.counters["ordinary_draw_p50_us"] = ordinary_draw.percentile(0.5);
    state.counters["questions"] = question;
}
BENCHMARK(BM_NewBoard)->Unit(benchmark::kMicrosecond)->Iterations(48);

// Resident memory after two questions and after 48 of location 1, each board drawn for a few
// frames, as a player would see it.
void BM_MemoryOverALocation(benchmark::State& state) {
    for (auto _ : state) {
        GameRun run;
        run.open_question_screen();
        bench::Offscreen out;
        std::size_t after_two = 0;
        for (int question = 1; question <= 48; ++question) {
            run.engine().store().set_int(game::keys::quest(1), question);
            run.session().board->RefreshCartoons();
            for (int i = 0; i < 30; ++i) {
                run.frames(1);
                out.draw(run.engine());
            }
            if (question == 2) {
                after_two = bench::resident_bytes();
            }
        }
        const std::size_t after_48 = bench::resident_bytes();
        state.counters["rss_after_2_MB"] = static_cast<double>(after_two) / 1e6;
        state.counters["rss_after_48_MB"] = static_cast<double>(after_48) / 1e6;
        state.counters["rss_ratio"] =
            static_cast<double>(after_48) / static_cast<double>(after_two);
        state.counters["decoded_pictures"] =
            static_cast<double>(run.engine().resources().decoded_count());
    }
}
BENCHMARK(BM_MemoryOverALocation)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
