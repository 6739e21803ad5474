#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/Engine.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/RunConfig.hpp"
#include "tests/support/TempDir.hpp"

namespace testing_support {

struct HarnessOptions {
    std::uint64_t seed = 7;
    tt::DateTime start{2026, 12, 22, 10, 0, 0};
    bool quiet = true;
    std::optional<tt::RectF> safe_area;  // the whole canvas when unset; set it to simulate a notch
    tt::DemoAdOutcomes ads;              // what the demo ad networks and consent SDK answer
    // The data folder of the progress; a temporary one when unset.
    std::optional<std::filesystem::path> data_dir;
    // The run's addresses (a local server's), for every main scene the harness starts.
    game::RunConfig run;
    // Runs on each new engine before its first scene: fakes of the network go in here.
    std::function<void(tt::Engine&)> before_start;
};

// The whole game, headless: a fake clock, seeded random and a store in a temporary folder.
// Tests play it as a player would, by tapping objects by name and letting time pass.
class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();

    // Starts the game in the named scene ("Splash" or "Game") and runs its first frame.
    void start(std::string_view scene = "Game");
    // Ends this run and starts the game again on the same store, as a new process would.
    void restart(std::string_view scene = "Game");
    // The same, for a player who comes back later: the new run's local clock starts that many
    // hours after the harness's start.
    void restart_after(double hours, std::string_view scene = "Game");

    tt::Engine& engine() { return *engine_; }
    // The run's addresses for the next start (restart included).
    game::RunConfig& run_config() { return options_.run; }
    tt::Store& store() { return engine_->store(); }

    void frames(int count);
    void wait(double seconds);  // runs frames of 1/60 s until that much time has passed
    // A screen switch: 0.5 s behind the closing clapperboard, then 0.22 s for it to open, so
    // that what the next screen shows can be tapped again.
    static constexpr double screen_switch_seconds = 0.75;
    void wait_for_screen() { wait(screen_switch_seconds); }

    // The named object; fails the test when it does not exist.
    tt::Object& object(std::string_view name);
    // The named object's component of type T; fails the test when there is none.
    template <class T>
    T& component(std::string_view name) {
        T* found = object(name).get<T>();
        if (found == nullptr) {
            throw std::runtime_error("object " + std::string(name) +
                                     " lacks the component the test asks for");
        }
        return *found;
    }
    bool exists(std::string_view name);
    bool visible(std::string_view name);      // exists and active in the hierarchy
    std::string text(std::string_view name);  // the object's own or first descendant label
    // Taps the named object as a player's finger would, at the centre of its bounds through
    // the pointer's hit-testing, then runs one frame. Fails the test when the object is missing,
    // hidden, or covered by another control there (a popup, the clapperboard).
    void tap(std::string_view name);
    // Taps where the named object is on screen and presses whatever a finger meets there (the
    // object itself, or a popup over it), then runs one frame: a player tapping at random.
    void tap_where(std::string_view name);
    // Presses the named object directly, wherever it is and whatever covers it, then runs one
    // frame. Only for a rule that a cover keeps out of a player's reach, to show that the rule
    // holds on its own too.
    void press_directly(std::string_view name);
    // From the menu, through the location list into location N, as a player taps it; each
    // transition is let finish.
    void enter_location(int location);

    const std::filesystem::path& data_dir() const { return data_dir_; }

private:
    void create_engine();

    HarnessOptions options_;
    TempDir dir_;
    std::filesystem::path data_dir_;
    std::unique_ptr<tt::Engine> engine_;
};

// The run's session of the main scene on show, in the engine made last; fails the test when
// there is none (the splash scene).
game::GameSession& session();

// The object behind one of the session's references; fails the test when it is gone.
template <class T>
T& live(const tt::Ref<T>& ref) {
    T* target = ref.get();
    if (target == nullptr) {
        throw std::runtime_error("the session's object the test asks for is gone");
    }
    return *target;
}

}  // namespace testing_support
