/*
 * Runs the engine's frames, headless or in a window, and turns the way they end into an exit code.
 * With a script, each loop hands the script runner a step function that runs one frame, so the
 * same runner serves both; without one, the loop itself decides how many frames to run and how
 * long each lasts.
 */
#include "app/AppLoop.hpp"

#include <algorithm>
#include <chrono>
#include <thread>

#include "app/FramePacer.hpp"
#include "app/ScriptOutcome.hpp"
#include "engine/Engine.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/render/Window.hpp"
#include "game/scene/ScriptCommands.hpp"

namespace {

using Seconds = std::chrono::duration<double>;
using std::chrono::steady_clock;

constexpr double frame_seconds = 1.0 / 60.0;
constexpr double longest_frame = 0.1;
constexpr int headless_frames = 60;

int run_script(tt::Engine& engine, const Script& script, tt::ScriptRunner::FrameStep step) {
    tt::ScriptRunner runner(engine, std::move(step));
    game::register_game_script_commands(runner, engine);
    // The first frame builds the splash, so that the script's first line meets a live scene.
    if (!runner.frames(1)) {
        return 1;
    }
    if (auto failure = runner.run(script.text, script.source)) {
        announce_script_outcome(*failure);
        return 1;
    }
    announce_script_outcome(script.source + ": every line held");
    return 0;
}

}  // namespace

std::optional<Script> read_script(const std::filesystem::path& file, std::string* why) {
    std::optional<std::string> text = tt::ScriptRunner::read_file(file, why);
    if (!text) {
        return std::nullopt;
    }
    return Script{file.string(), std::move(*text)};
}

int run_headless(tt::Engine& engine, const AppOptions& options,
                 const std::optional<Script>& script) {
    // Paced, a frame starts no earlier than 1/60 s after the one before, as a window's would.
    auto next = steady_clock::now();
    auto step = [&] {
        engine.frame(frame_seconds);
        if (options.realtime) {
            // The due time moves on from the last due time, not from now: after a 50 ms frame the
            // following ones do not sleep until the schedule has caught up.
            next += std::chrono::duration_cast<steady_clock::duration>(Seconds(frame_seconds));
            std::this_thread::sleep_until(next);
        }
        return true;
    };
    // A script takes precedence over a frame count.
    if (script) {
        return run_script(engine, *script, step);
    }
    // A count of 0 runs no frame at all, and since the step always returns true here, only the
    // count ends the loop.
    const int frames = options.frames.value_or(headless_frames);
    for (int i = 0; i < frames && step(); ++i) {
    }
    return 0;
}

int run_in_window(tt::Engine& engine, tt::Window& window, const AppOptions& options,
                  const std::optional<Script>& script) {
    FramePacer pacer(window);
    if (script) {
        return run_script(engine, *script, [&] {
            if (!window.pump_events()) {
                // The window was closed, so the step reports failure without running a frame.
                return false;
            }
            engine.frame(frame_seconds);
            pacer.present();
            return true;
        });
    }
    auto last = steady_clock::now();
    for (int frame = 0; !options.frames || frame < *options.frames; ++frame) {
        if (!window.pump_events()) {
            break;
        }
        // Measured from the start of the previous frame, so the time spent drawing and presenting
        // counts too; the first frame gets a step close to zero.
        const auto now = steady_clock::now();
        engine.frame(std::min(Seconds(now - last).count(), longest_frame));
        last = now;
        pacer.present();
    }
    return 0;
}
