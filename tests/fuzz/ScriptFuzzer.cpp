// Fuzzes the script runner with every command the game knows: the input is a script, played
// on a fresh headless game with its progress in memory. A script may fail at any line; it may
// not crash, hang or touch a file. So frames are bounded per input (a long wait simply ends the
// run), and screenshots are taken but not written.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "game/scene/GameScenes.hpp"
#include "game/scene/ScriptCommands.hpp"

namespace {

constexpr int frames_per_input = 600;  // ten seconds of game time

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tt::EngineConfig config;
    config.content_dir = TT_FUZZ_CONTENT_DIR;
    config.fake_start = tt::DateTime{2026, 12, 22, 10, 0, 0};
    config.quiet_log = true;
    tt::Engine engine(config);
    game::register_game_scenes(engine);
    engine.load_scene("Game");

    int frames_left = frames_per_input;
    tt::ScriptRunner runner(engine, [&engine, &frames_left] {
        if (frames_left-- <= 0) {
            return false;
        }
        engine.frame(1.0 / 60.0);
        return true;
    });
    game::register_game_script_commands(runner, engine);
    runner.add_command("screenshot", [](std::string_view) { return std::nullopt; });
    if (!runner.frames(1)) {
        return 0;
    }
    runner.run(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    return 0;
}
