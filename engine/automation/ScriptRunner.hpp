#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

class Engine;
class Object;

// Plays a build by script, the way a tester would: one command a line, run against a live
// engine, stopping at the first line whose expectation does not hold.
//
//   # the splash leads to the menu
//   wait 1.5
//   tap go_location_screen
//   expect-text money_t_1 300
//   expect-key money 300
//   screenshot locations.png
//
// A command gets the rest of its line (text arguments may hold spaces and any UTF-8) and
// answers nothing when it held, or what it expected and found. Frames are always 1/60 s of game
// time, so that a script replays the same game wherever it runs.
class ScriptRunner {
public:
    // Gives an error text when the line failed, nothing when it held.
    using Command = std::function<std::optional<std::string>(std::string_view args)>;
    // Runs one frame of 1/60 s; false when the run cannot go on (the window was closed).
    using FrameStep = std::function<bool()>;

    // Frames run with `step`; without one, straight through Engine::frame (headless).
    explicit ScriptRunner(Engine& engine, FrameStep step = {});

    // Adds a command or replaces the one of that name (the game adds its own this way).
    void add_command(std::string name, Command command);

    // Runs the script's lines in order. Gives nothing when every line held, otherwise the report
    // of the first failure: "<source>:<line>: <the line>: <what was expected and found>".
    // A line longer than 4 KiB fails; reports show a line cut to 200 bytes.
    std::optional<std::string> run(std::string_view script, std::string_view source = "script");

    // The text of a script file; none and why when it is no file, cannot be read, or is longer
    // than a MiB (an endless input such as /dev/zero stops there).
    static std::optional<std::string> read_file(const std::filesystem::path& file,
                                                std::string* why);

    // Runs `count` frames; false when the run had to stop.
    bool frames(int count);

private:
    void add_builtin_commands();
    std::optional<std::string> run_line(std::string_view line);
    std::optional<std::string> frames_or_error(int count);
    std::optional<std::string> tap(Object* target, std::string_view what);
    // The named object when it is shown, or why not.
    Object* visible_object(std::string_view name, std::string* why);

    Engine& engine_;
    FrameStep step_;
    std::map<std::string, Command, std::less<>> commands_;
};

}  // namespace tt
