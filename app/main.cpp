#include <iostream>
#include <span>

#include "app/AppLoop.hpp"
#include "app/AppOptions.hpp"
#include "app/EngineSetup.hpp"
#include "app/ExitReport.hpp"
#include "engine/Engine.hpp"
#include "engine/render/Window.hpp"
#include "game/scene/GameScenes.hpp"

namespace {

constexpr int usage_error = 2;

int play(const AppOptions& options, const char* program) {
    std::string why;
    std::optional<Script> script;
    if (options.script && !(script = read_script(*options.script, &why))) {
        std::cerr << "toontiles: " << why << "\n";
        return usage_error;
    }
    auto config = make_engine_config(options, &why);
    if (!config) {
        std::cerr << "toontiles: " << why << "\n";
        return usage_error;
    }
    tt::Engine engine(*config);
    engine.log().info("toontiles: random seed " + std::to_string(config->seed) +
                      " (--seed plays the same game again)");
    if (options.trace_taps) {
        engine.on_press(
            [](tt::Object& object) { std::cout << "tap: " << object.name << std::endl; });
    }
    game::register_game_scenes(engine);
    engine.load_scene("Splash");

    int code = 0;
    if (options.headless) {
        code = run_headless(engine, options, script);
    } else {
        auto window = tt::Window::open(engine, options.window_width, options.window_height, &why);
        if (!window) {
            std::cerr << "toontiles: no display (" << why << "); run it headless instead, e.g. "
                      << program << " --headless --script tests/scripts/smoke.txt\n";
            return usage_error;
        }
        engine.platform().set_open_urls_for_real(true);
        code = run_in_window(engine, *window, options, script);
    }
    if (options.list_objects) {
        print_object_tree(engine, std::cout);
    }
    if (options.dump_store) {
        print_store_json(engine.store(), std::cout);
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string why;
    const auto options =
        parse_app_options(std::span(argv + 1, static_cast<std::size_t>(argc - 1)), &why);
    if (!options) {
        std::cerr << "toontiles: " << why << " (--help lists the options)\n";
        return usage_error;
    }
    if (options->help) {
        std::cout << app_usage(argv[0]);
        return 0;
    }
    return play(*options, argv[0]);
}
