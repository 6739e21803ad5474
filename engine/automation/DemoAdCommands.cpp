/*
 * Adds the script commands that steer the demo ads. "ads" and "consent" only store an outcome in
 * the engine's demo outcomes for the demo SDKs to use, and run no frame. "ad-watch" and "ad-close"
 * act on the video on show and then step one frame through the runner. The commands hold
 * references to the runner and the engine, so both must outlive them.
 */
#include "engine/automation/DemoAdCommands.hpp"

#include <optional>
#include <string>
#include <string_view>

#include "engine/Engine.hpp"
#include "engine/ads/DemoVideo.hpp"
#include "engine/automation/ScriptRunner.hpp"

namespace tt {

namespace {

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Ends the video on show, then lets a frame pass, in which the network reports how it ended.
ScriptRunner::Command end_video(ScriptRunner& runner, Engine& engine, bool watched) {
    return [&runner, &engine, watched](std::string_view) -> std::optional<std::string> {
        DemoVideo* video = engine.ads().demo_screens().video_on_show();
        if (video == nullptr) {
            return "expected a video on show, found none";
        }
        video->finish(watched);
        if (!runner.frames(1)) {
            return "expected the game running, found it closed";
        }
        return std::nullopt;
    };
}

}  // namespace

void add_demo_ad_commands(ScriptRunner& runner, Engine& engine) {
    runner.add_command("ads", [&engine](std::string_view args) -> std::optional<std::string> {
        const auto space = args.find(' ');
        const std::string_view network = args.substr(0, space);
        // For "first ready" the space is at 5, giving the network "first" and the outcome "ready";
        // without a space the whole text is the network.
        const std::string_view outcome =
            space == std::string_view::npos ? std::string_view{} : args.substr(space + 1);
        const std::optional<bool> loads = load_outcome_from_text(outcome);
        DemoAdOutcomes& outcomes = engine.ads().demo_outcomes();
        // Both words are checked before anything is stored, so a bad line leaves the outcomes as
        // they were.
        if ((network != "first" && network != "second") || !loads) {
            return "expected \"first ready|fail\" or \"second ready|fail\", found " + quoted(args);
        }
        (network == "first" ? outcomes.first_loads : outcomes.second_loads) = *loads;
        return std::nullopt;
    });
    // The two commands differ only in the flag that finish() gets: watched to the end, or closed
    // early.
    runner.add_command("ad-watch", end_video(runner, engine, true));
    runner.add_command("ad-close", end_video(runner, engine, false));
    runner.add_command("consent", [&engine](std::string_view args) -> std::optional<std::string> {
        const std::optional<ConsentOutcome> outcome = consent_outcome_from_text(args);
        if (!outcome) {
            return "expected a consent outcome (" + std::string(consent_outcome_choices()) +
                   "), found " + quoted(args);
        }
        engine.ads().demo_outcomes().consent = *outcome;
        return std::nullopt;
    });
}

}  // namespace tt
