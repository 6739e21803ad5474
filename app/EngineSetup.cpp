/*
 * Builds the engine's configuration from the parsed options. The data folder is chosen and created
 * first, because the store's file lies inside it, and a failure there ends the setup with a reason
 * and no configuration.
 */
#include "app/EngineSetup.hpp"

#include <chrono>
#include <system_error>

#include "app/Product.hpp"
#include "engine/store/DataDir.hpp"

namespace {

// The game ships its content folder beside the binary, so a build runs from anywhere.
std::filesystem::path content_next_to_binary() {
    // With an error code the call does not throw; when the link cannot be read, the content folder
    // is looked for in the working directory.
    std::error_code error;
    const auto binary = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "content";
    }
    return binary.parent_path() / "content";
}

// Mixes the tick counts of both clocks, so the seed depends on the time since the steady clock's
// start as well as on the date.
std::uint64_t seed_from_clock() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count() ^
                                      std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace

std::optional<tt::EngineConfig> make_engine_config(const AppOptions& options, std::string* why) {
    tt::EngineConfig config;
    config.content_dir = content_next_to_binary();
    const std::filesystem::path data_dir =
        options.data_dir.value_or(tt::default_data_dir(app::data_folder_name));
    std::error_code error;
    // A folder that already exists is no error, so later runs pass here too.
    std::filesystem::create_directories(data_dir, error);
    if (error) {
        *why = "cannot make the data folder " + data_dir.string() + ": " + error.message();
        return std::nullopt;
    }
    config.store_file = data_dir / tt::store_file_name;
    config.store_lock_file = app::lock_file_name;
    config.seed = options.seed.value_or(seed_from_clock());
    config.fake_start = options.fake_clock;
    config.ads = options.ads;
    if (options.notch > 0) {
        // A phone with a notch also keeps a strip at the bottom for its home bar.
        const float top = static_cast<float>(options.notch);
        const float bottom = top / 2.0f;
        // A notch of 100 starts the area at y = 100 and takes 100 + 50 = 150 off the canvas
        // height; the width stays whole.
        config.safe_area = tt::RectF{0.0f, top, config.canvas.x, config.canvas.y - top - bottom};
    }
    return config;
}
