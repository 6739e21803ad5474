#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdPlatform.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/core/CallbackQueue.hpp"
#include "engine/core/Clock.hpp"
#include "engine/core/Key.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Tweens.hpp"
#include "engine/net/HttpWorker.hpp"
#include "engine/net/Rest.hpp"
#include "engine/pictures/Resources.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/store/Store.hpp"

namespace tt {

class TextInput;

struct EngineConfig {
    std::filesystem::path content_dir;
    std::filesystem::path store_file;  // empty: a store in memory only
    std::string store_lock_file;       // the lock file beside it, named by the app (DataDirLock)
    std::uint64_t seed = 1;
    std::optional<DateTime> fake_start;  // a fixed local clock (tests and scripts)
    Vec2 canvas{1080.0f, 1920.0f};
    std::optional<RectF> safe_area;  // the whole canvas when unset
    bool quiet_log = false;
    DemoAdOutcomes ads;  // what the demo ad networks and consent SDK answer
};

// Everything the game asks of its platform, for one run. The frame loop calls frame(); game
// code reaches the services through Engine::current(), as it would through an engine's statics.
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool has_current();

    Clock& clock() { return clock_; }
    Random& random() { return random_; }
    Store& store() { return *store_; }
    Resources& resources() { return resources_; }
    PlatformLog& log() { return log_; }
    Platform& platform() { return platform_; }
    RoutineScheduler& routines() { return routines_; }
    Tweens& tweens() { return tweens_; }
    // The network thread: downloads and REST requests; their answers arrive at frame start.
    HttpWorker& http() { return http_; }
    Rest& rest() { return rest_; }
    const EngineConfig& config() const { return config_; }
    // The platform's reports to the game (the ad SDKs'), run at the start of a later frame.
    CallbackQueue& callbacks() { return callbacks_; }
    AdPlatform& ads() { return *ads_; }
    // Sound effects and music; silent until the window opens the sound device.
    Audio& audio() { return audio_; }

    // --- scenes
    using SceneBuilder = std::function<void(Scene&)>;
    void register_scene(std::string name, SceneBuilder builder);
    // The named scene replaces the current one at the start of the next frame.
    void load_scene(std::string_view name);
    Scene* scene() { return scene_.get(); }
    // Objects moved here survive scene loads (the ad service lives here).
    Scene& persistent() { return *persistent_; }
    void keep_across_scenes(Object& object);

    // --- the frame
    void frame(double dt);

    // --- lookup over the current scene and the persistent objects
    Object* find(std::string_view name);
    void visit_all(const std::function<void(Object&)>& visitor);

    // --- input, in canvas pixels
    Object* hit_test(Vec2 point);
    // The topmost shown object that takes the pointer and matches, in drawing order (the current
    // scene, then the objects kept across scenes).
    Object* topmost_control(const std::function<bool(const Object&)>& match);
    // The pointer (a mouse button or a finger) goes down or up at a point. A press reaches the
    // topmost control there; its release runs the control's action when it comes up on the same
    // control, and cancels the press anywhere else.
    void pointer_down(Vec2 point);
    void pointer_up(Vec2 point);
    // The held pointer moves: a press dragged off its control shows unpressed, and pressed
    // again when it comes back.
    void pointer_move(Vec2 point);
    // The control that looks pressed now (a darker face): the one under a held pointer, or for
    // a short flash one that acted when the pointer went down; null when none.
    const Object* shown_pressed() const;
    static constexpr double press_flash_seconds = 0.15;
    // How many times the pointer has gone down, anywhere (for a look that any tap dismisses).
    std::uint64_t pointer_downs() const { return pointer_downs_; }
    // Taps the object as a player's finger would: down and up at the centre of its bounds on
    // the canvas, through the same hit-testing as the pointer. When another control is topmost
    // there (a popup, the clapperboard) or nothing takes the point, nothing is pressed and
    // `why` says so ("covered by" and the name of the control on top).
    bool tap(Object& target, std::string* why = nullptr);
    // Taps as tap() does, except that the controls inside `own_group` do not count as cover:
    // a letter tile flying to its cell over its neighbours in the pool hides none of them.
    bool tap_within(Object& target, const Object& own_group);
    // Where a finger presses an object: the centre of its bounds on the canvas.
    static Vec2 tap_point(const Object& object);
    // Presses the object's controls (down, then up) wherever it is and whatever covers it. No
    // player can do this; tests use it for a rule that a cover keeps out of reach.
    void press_directly(Object& target);
    // Whether a component of the object handles the pointer (makes it a tap target).
    static bool takes_pointer(const Object& object);
    // Told of every object a press reaches, from the pointer or tap(); for tracing input.
    void on_press(std::function<void(Object&)> observer) { press_observer_ = std::move(observer); }

    // --- keyboard: typed text and keys go to the focused, shown text field when there is one,
    // and otherwise to every shown component that handles keys
    void type_text(const std::string& utf8);
    void press_key(Key key);

private:
    SceneServices scene_services();
    void load_pending_scene();
    TextInput* focused_input();
    void tell_key_handlers(const std::function<void(Component&)>& tell);

    EngineConfig config_;
    PlatformLog log_;
    Clock clock_;
    Random random_;
    std::unique_ptr<Store> store_;
    Resources resources_;
    Platform platform_;
    Audio audio_{clock_, log_};
    RoutineScheduler routines_;
    Tweens tweens_;
    CallbackQueue callbacks_;
    std::unique_ptr<AdPlatform> ads_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> scene_;
    std::optional<std::string> pending_scene_;
    Ref<Object> pressed_;
    bool pointer_on_pressed_ = false;
    std::uint64_t pointer_downs_ = 0;
    Ref<Object> flashed_;
    double flash_until_ = 0;
    std::function<void(Object&)> press_observer_;
    Rest rest_{http_};  // its requests go through http_, which stops first
    HttpWorker http_;   // last, so that it stops before anything its answers could reach
};

}  // namespace tt
