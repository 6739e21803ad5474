#include <cstdlib>
#include <iostream>
#include <span>

#include "app/AppLoop.hpp"
#include "app/AppOptions.hpp"
#include "app/BrowserStore.hpp"
#include "app/EngineSetup.hpp"
#include "app/ExitReport.hpp"
#include "app/PageObjects.hpp"
#include "app/Product.hpp"
#include "engine/Engine.hpp"
#include "engine/core/Assert.hpp"
#include "engine/render/Window.hpp"
#include "game/scene/GameScenes.hpp"

namespace {

constexpr int usage_error = 2;

// Without a display server SDL may still find a video driver (a console or off-screen one) and
// open a window nobody sees, and the game would run on unseen. An explicit SDL_VIDEODRIVER is
// taken as the user's choice.
bool display_expected(std::string* why) {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return true;
        }
    }
    *why = "DISPLAY and WAYLAND_DISPLAY are not set";
    return false;
}

int no_display(const char* program, const std::string& why) {
    std::cerr << "toontiles: no display (" << why << "); run it headless instead, e.g. " << program
              << " --headless --script tests/scripts/smoke.txt\n";
    return usage_error;
}

int play(const AppOptions& options, const char* program) {
    std::string why;
    if (!options.headless && !display_expected(&why)) {
        return no_display(program, why);
    }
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
    keep_store_in_browser(engine);
    const ObjectsShownToPage objects_shown(engine);
    if (!options.seed) {
        engine.log().info("toontiles: random seed " + std::to_string(config->seed) +
                          " (--seed with it plays the same game again)");
    }
    if (options.trace_taps) {
        // Standard output carries the store's JSON when it is asked for; the taps stay out of it.
        std::ostream& trace = options.dump_store ? std::cerr : std::cout;
        engine.on_press(
            [&trace](tt::Object& object) { trace << "tap: " << object.name << std::endl; });
    }
    game::register_game_scenes(engine, {options.database_url, options.packs_url});
    engine.load_scene("Splash");

    int code = 0;
    if (options.headless) {
        engine.audio().stay_silent("headless, no sound device");
        code = run_headless(engine, options, script);
    } else {
        auto window = tt::Window::open(engine, std::string(app::window_title), options.window_width,
                                       options.window_height, &why);
        if (!window) {
            return no_display(program, why);
        }
        engine.platform().set_open_urls_for_real(true);
        // Once the window stands: the device opens in the background while the splash shows,
        // and its opening thread reads SDL's hints, which opening the window writes.
        engine.audio().open_device(config->content_dir / "sounds");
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
    tt::set_program_name(app::program_name);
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
