/*
 * Runs a text script against the engine, one command a line, and stops at the first line that
 * fails. run() cuts and trims the lines, run_line looks up the first word and passes the rest to
 * its command, which returns nothing on success or a text saying what was expected and found.
 * Actions such as tap and key go on to step frames, so the next line sees their effect; the
 * expect- commands only look. Time passes only through the frame step, which can also report that
 * the game closed.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <cmath>
#include <fstream>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/automation/DemoAdCommands.hpp"
#include "engine/automation/ParseNumber.hpp"
#include "engine/automation/StoreValueText.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"

namespace tt {

namespace {

constexpr double frame_seconds = 1.0 / 60.0;
constexpr double longest_wait = 24.0 * 3600.0;  // keeps the frame count in range
constexpr int most_frames = 24 * 3600 * 60;     // a day of frames, like the longest wait
constexpr double longest_clock_step = 10.0 * 365.0 * 24.0;  // hours: ten years
// Scripts are a few hundred short lines; anything far longer is the wrong file.
constexpr std::size_t longest_script = 1 << 20;
constexpr std::size_t longest_line = 4096;
// Reports show this much of a line or of a value found.
constexpr std::size_t longest_shown = 200;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
// The carriage return counts as a blank, so scripts with Windows line ends run the same.
constexpr std::string_view blanks = " \t\r";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        return {};
    }
    // A character that is not blank is known to exist here, so the search from the end finds one
    // too.
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The first word of the text and the rest after it (both trimmed).
std::pair<std::string_view, std::string_view> split_word(std::string_view text) {
    text = trim(text);
    const auto end = text.find_first_of(blanks);
    if (end == std::string_view::npos) {
        return {text, {}};
    }
    return {text.substr(0, end), trim(text.substr(end))};
}

// The text, or its first longest_shown bytes (never half a character) and its length.
std::string shown(std::string_view text) {
    if (text.size() <= longest_shown) {
        return std::string(text);
    }
    std::size_t cut = longest_shown;
    // text[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut is
    // inside a character and moves back: a two-byte character at bytes 199 and 200 moves it from
    // 200 to 199.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string in_quotes(std::string_view text) {
    return "\"" + shown(text) + "\"";
}

std::string expected(std::string_view what, std::string_view found) {
    return "expected " + std::string(what) + ", found " + std::string(found);
}

// Whether the object or one of its shown descendants carries a label with exactly this text.
bool shows_text(const Object& object, std::string_view text) {
    // The object's own visibility is not checked, only that of its descendants; the label must
    // match in full, not in part.
    if (const Text* label = object.get<Text>(); label != nullptr && label->text == text) {
        return true;
    }
    for (const auto& child : object.children()) {
        if (child->active_self() && shows_text(*child, text)) {
            return true;
        }
    }
    return false;
}

// The frames of 1/60 s that a script's SECONDS make, when they are a number up to a day.
std::optional<int> frames_in(std::string_view seconds) {
    const auto value = parse_number<double>(seconds);
    // Written as a negated range so that "nan", which the number parser accepts, is refused as
    // well: every comparison with it is false.
    if (!value || !(*value >= 0.0 && *value <= longest_wait)) {
        return std::nullopt;
    }
    // Part of a frame counts as a whole one: 0.01 s is 0.6 frames and gives 1. The small slack
    // absorbs rounding, so that 0.1 s, should it come out a hair above 6, stays at 6 frames and
    // does not become 7.
    return static_cast<int>(std::ceil(*value / frame_seconds - 1e-6));
}

// The keys a script can press, by the names SDL gives them.
std::optional<Key> key_named(std::string_view name) {
    if (name == "Backspace") {
        return Key::Backspace;
    }
    if (name == "Escape") {
        return Key::Escape;
    }
    return std::nullopt;
}

}  // namespace

ScriptRunner::ScriptRunner(Engine& engine, FrameStep step)
    : engine_(engine), step_(std::move(step)) {
    // Without a step of the caller's own, a frame is a plain engine frame of 1/60 s that never
    // reports the game closed. This step and the built-in commands capture this, so the runner has
    // to stay at its address.
    if (!step_) {
        step_ = [this] {
            engine_.frame(frame_seconds);
            return true;
        };
    }
    add_builtin_commands();
}

// A command added under a name already in use replaces the earlier one, built-in commands
// included.
void ScriptRunner::add_command(std::string name, Command command) {
    commands_.insert_or_assign(std::move(name), std::move(command));
}

std::optional<std::string> ScriptRunner::read_file(const std::filesystem::path& file,
                                                   std::string* why) {
    std::error_code error;
    // Some systems let a folder be opened like a file and fail only on reading, so it is
    // recognised first and gets a reason of its own.
    if (std::filesystem::is_directory(file, error)) {
        *why = "cannot read the script " + file.string() + ": it is a folder";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *why = "cannot read the script " + file.string();
        return std::nullopt;
    }
    // Read one byte past the bound, so that an endless input (a device, a pipe) stops there.
    std::string text(longest_script + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A script shorter than the buffer ends the read with the end-of-file and fail flags set,
    // which is the normal case; only the bad flag means a real read error. gcount() then tells how
    // much arrived.
    if (in.bad()) {
        *why = "cannot read the script " + file.string();
        return std::nullopt;
    }
    text.resize(static_cast<std::size_t>(in.gcount()));
    // Exactly 1 MiB still passes; the one extra byte of the buffer is what shows that there is
    // more.
    if (text.size() > longest_script) {
        *why = "the script " + file.string() + " is longer than " +
               std::to_string(longest_script >> 20) + " MiB; is it the right file?";
        return std::nullopt;
    }
    return text;
}

std::optional<std::string> ScriptRunner::run(std::string_view script, std::string_view source) {
    // Some editors start a UTF-8 file with a byte-order mark.
    if (script.starts_with(byte_order_mark)) {
        script.remove_prefix(byte_order_mark.size());
    }
    int number = 0;
    while (!script.empty()) {
        const auto end = script.find('\n');
        const std::string_view line = trim(script.substr(0, end));
        // The last line may lack its line end; the rest is then emptied, which ends the loop.
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        // Counted before blank lines and comments are skipped, so the number in a report is the
        // one an editor shows.
        ++number;
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::optional<std::string> error;
        if (line.size() > longest_line) {
            error = expected("a line of at most " + std::to_string(longest_line) + " bytes",
                             std::to_string(line.size()));
        } else {
            error = run_line(line);
        }
        if (error) {
            // A report reads like a compiler's, for example: menu.txt:3: key Tab: expected a key
            // (Backspace, Escape), found "Tab".
            return std::string(source) + ":" + std::to_string(number) + ": " + shown(line) + ": " +
                   *error;
        }
    }
    return std::nullopt;
}

// Steps up to count frames and stops at the first step that says the game closed; a count of 0
// steps nothing and succeeds.
bool ScriptRunner::frames(int count) {
    for (int i = 0; i < count; ++i) {
        if (!step_()) {
            return false;
        }
    }
    return true;
}

// Also called by wait-for with the line it repeats, so it must not depend on where run() stands in
// the script. An unknown name is answered with the list of all commands.
std::optional<std::string> ScriptRunner::run_line(std::string_view line) {
    const auto [name, args] = split_word(line);
    const auto command = commands_.find(name);
    if (command == commands_.end()) {
        std::string known;
        for (const auto& [known_name, unused] : commands_) {
            known += (known.empty() ? "" : ", ") + known_name;
        }
        return expected("a command (" + known + ")", in_quotes(name));
    }
    return command->second(args);
}

std::optional<std::string> ScriptRunner::frames_or_error(int count) {
    if (!frames(count)) {
        return expected("the game running", "it closed");
    }
    return std::nullopt;
}

// Finds an object that the player could see, or returns null. The reason is written only along
// with null, so callers can return it as their own report.
Object* ScriptRunner::visible_object(std::string_view name, std::string* why) {
    Object* object = engine_.find(name);
    if (object == nullptr) {
        *why = expected("an object named " + in_quotes(name), "none");
    } else if (!object->active_in_hierarchy()) {
        *why = expected(in_quotes(name) + " shown", "it hidden");
        object = nullptr;
    }
    return object;
}

std::optional<std::string> ScriptRunner::tap(Object* target, std::string_view what) {
    if (!Engine::takes_pointer(*target)) {
        // A label or a picture: a pointer would go through it, so the tap would test nothing.
        return expected(in_quotes(what) + " to take taps", "no control on it");
    }
    std::string why;
    if (!engine_.tap(*target, &why)) {
        return why;  // "covered by" the control a finger at its centre meets instead
    }
    // The frame lets the game react to the tap before the next line looks at it.
    return frames_or_error(1);
}

void ScriptRunner::add_builtin_commands() {
    add_command("tap", [this](std::string_view name) -> std::optional<std::string> {
        std::string why;
        Object* target = visible_object(name, &why);
        return target == nullptr ? std::optional(why) : tap(target, name);
    });
    add_command("type", [this](std::string_view args) -> std::optional<std::string> {
        // The first word names the field and the rest is the text: blanks inside it stay, while
        // those around it were trimmed.
        const auto [name, text] = split_word(args);
        std::string why;
        Object* target = visible_object(name, &why);
        if (target == nullptr) {
            return why;
        }
        if (target->get<TextInput>() == nullptr) {
            return expected(in_quotes(name) + " to be a text field", "no text field on it");
        }
        // Only the pressed field takes the keys, as after a finger's press.
        engine_.visit_all([](Object& o) {
            if (auto* input = o.get<TextInput>()) {
                input->focused = false;
            }
        });
        if (auto failed = tap(target, name)) {
            return failed;
        }
        // The whole text goes in at once and one frame follows; type-keys is the command that
        // spreads it over frames.
        engine_.type_text(std::string(text));
        return frames_or_error(1);
    });
    add_command("tap-text", [this](std::string_view text) -> std::optional<std::string> {
        if (text.empty()) {
            return expected("a label's text", "none");
        }
        // The match covers labels on the control itself or on its shown descendants, so a button
        // is found by the text drawn on it. The tap is then reported under the control's name.
        Object* best =
            engine_.topmost_control([text](const Object& o) { return shows_text(o, text); });
        if (best == nullptr) {
            return expected("a shown control labelled " + in_quotes(text), "none");
        }
        return tap(best, best->name);
    });
    add_command("key", [this](std::string_view name) -> std::optional<std::string> {
        const std::optional<Key> key = key_named(name);
        if (!key) {
            return expected("a key (Backspace, Escape)", in_quotes(name));
        }
        engine_.press_key(*key);
        return frames_or_error(1);
    });
    // Unlike "type" it taps nothing and leaves the focus as earlier lines set it.
    add_command("type-keys", [this](std::string_view text) -> std::optional<std::string> {
        if (text.empty()) {
            return expected("text to type", "none");
        }
        // One key a frame, as fingers on a keyboard deliver them.
        for (const std::string& character : utf8_characters(text)) {
            engine_.type_text(character);
            if (auto error = frames_or_error(1)) {
                return error;
            }
        }
        return std::nullopt;
    });
    // "wait 0.5" steps 30 frames and "wait 0" none.
    add_command("wait", [this](std::string_view seconds) -> std::optional<std::string> {
        const std::optional<int> count = frames_in(seconds);
        if (!count) {
            return expected("a number of seconds up to a day", in_quotes(seconds));
        }
        return frames_or_error(*count);
    });
    // For what comes from outside the frames (a player's keys and clicks in a window, a
    // download, a picture decoded on its worker): how long it takes is not known in frames, so
    // the script waits for what it brings rather than for a fixed time.
    add_command("wait-for", [this](std::string_view args) -> std::optional<std::string> {
        const auto [seconds, line] = split_word(args);
        const std::optional<int> limit = frames_in(seconds);
        if (!limit) {
            return expected("a number of seconds up to a day", in_quotes(seconds));
        }
        // The line is run again after each frame, so only checks are let in; a tap or a key
        // repeated this way would act on the game every time.
        if (!split_word(line).first.starts_with("expect-")) {
            return expected("an expect- line to wait for", in_quotes(line));
        }
        // The check runs before the first frame and after each one. "wait-for 0.5 expect-visible
        // shop" has a limit of 30 frames and so checks up to 31 times; a check that holds at once
        // costs no frame.
        for (int frame = 0;; ++frame) {
            std::optional<std::string> report = run_line(line);
            if (!report || frame == *limit) {
                // At the limit the last report is returned with the time waited added to it; on
                // success the empty report goes back as it is.
                return report ? *report + " for " + std::string(seconds) + " s" : report;
            }
            if (auto closed = frames_or_error(1)) {
                return closed;
            }
        }
    });
    add_command("frames", [this](std::string_view count) -> std::optional<std::string> {
        const auto value = parse_number<int>(count);
        if (!value || *value < 0 || *value > most_frames) {
            return expected("a number of frames up to a day (" + std::to_string(most_frames) + ")",
                            in_quotes(count));
        }
        return frames_or_error(*value);
    });
    add_command("expect-text", [this](std::string_view args) -> std::optional<std::string> {
        const auto [name, text] = split_word(args);
        std::string why;
        Object* object = visible_object(name, &why);
        if (object == nullptr) {
            return why;
        }
        const Text* label = object->get_in_children<Text>();
        if (label == nullptr) {
            return expected(in_quotes(text), "no label");
        }
        if (label->text != text) {
            return expected(in_quotes(text), in_quotes(label->text));
        }
        return std::nullopt;
    });
    add_command("expect-visible", [this](std::string_view name) -> std::optional<std::string> {
        std::string why;
        return visible_object(name, &why) == nullptr ? std::optional(why) : std::nullopt;
    });
    add_command("expect-hidden", [this](std::string_view name) -> std::optional<std::string> {
        const Object* object = engine_.find(name);
        // An object that does not exist counts as hidden, so a misspelt name passes this check.
        if (object != nullptr && object->active_in_hierarchy()) {
            return expected(in_quotes(name) + " hidden", "it shown");
        }
        return std::nullopt;
    });
    // A window test presses a control with the real mouse and waits for the game to show it.
    for (const bool pressed : {true, false}) {
        add_command(pressed ? "expect-pressed" : "expect-unpressed",
                    [this, pressed](std::string_view name) -> std::optional<std::string> {
                        std::string why;
                        const Object* object = visible_object(name, &why);
                        if (object == nullptr) {
                            return why;
                        }
                        const Object* shown = engine_.shown_pressed();
                        // One comparison serves both commands: expect-pressed passes when the
                        // pressed control is this very object, expect-unpressed when it is another
                        // one or there is none.
                        if ((shown == object) == pressed) {
                            return std::nullopt;
                        }
                        return expected(in_quotes(name) + (pressed ? " pressed" : " unpressed"),
                                        shown == nullptr ? "no control pressed"
                                                         : in_quotes(shown->name) + " pressed");
                    });
    }
    add_command("expect-picture", [this](std::string_view name) -> std::optional<std::string> {
        std::string why;
        const Object* object = visible_object(name, &why);
        if (object == nullptr) {
            return why;
        }
        // The image is looked for on the named object itself, not on its children as the label is
        // in expect-text.
        const auto* image = object->get<Image>();
        if (image == nullptr) {
            return expected(in_quotes(name) + " showing a picture", "no image element");
        }
        // An image element can be there before its picture is, and that counts as a failure, so a
        // script can wait for the picture with wait-for.
        if (!image->picture) {
            return expected(in_quotes(name) + " showing a picture", "it empty");
        }
        return std::nullopt;
    });
    add_command("expect-key", [this](std::string_view args) -> std::optional<std::string> {
        const auto [key, value] = split_word(args);
        const auto& values = engine_.store().all();
        const auto stored = values.find(key);
        if (stored == values.end()) {
            return expected(in_quotes(value), "missing");
        }
        const std::string text = store_value_text(stored->second);
        // A float also matches any spelling of its value ("300.0", "3e2").
        const auto* number = std::get_if<float>(&stored->second);
        // The expected text is parsed as a float, not a double, so that "0.1" rounds to the same
        // value as the stored one. Text that is no number gives none, which equals no float.
        // Values of other types have to match their text exactly.
        const bool same_float = number != nullptr && parse_number<float>(value) == *number;
        if (text != value && !same_float) {
            return expected(in_quotes(value), in_quotes(text));
        }
        return std::nullopt;
    });
    add_command("expect-opened", [this](std::string_view url) -> std::optional<std::string> {
        const auto& opened = engine_.platform().opened_urls();
        if (opened.empty()) {
            return expected(in_quotes(url) + " opened", "no address opened");
        }
        // Only the address opened last counts; earlier ones are not searched.
        if (opened.back() != url) {
            return expected(in_quotes(url) + " opened last", in_quotes(opened.back()));
        }
        return std::nullopt;
    });
    add_command("clock", [this](std::string_view args) -> std::optional<std::string> {
        const auto hours =
            args.starts_with('+') ? parse_number<double>(args.substr(1)) : std::nullopt;
        if (!hours || !(*hours >= 0.0 && *hours <= longest_clock_step)) {
            return expected("+HOURS up to ten years", in_quotes(args));
        }
        // No frame is stepped here; a later line has to run one for the game to act on the new
        // time.
        engine_.clock().advance_local(*hours * 3600.0);
        return std::nullopt;
    });
    add_command("screenshot", [this](std::string_view file) -> std::optional<std::string> {
        if (file.empty()) {
            return expected("a file name", "none");
        }
        std::string why;
        if (!save_screenshot(engine_, std::filesystem::path(file), 540, &why)) {
            // The reason may come back empty, so the report then has a text of its own.
            return expected("a picture in " + in_quotes(file),
                            why.empty() ? "it not written" : why);
        }
        return std::nullopt;
    });
    // Added last, so a demo ad command would replace a built-in one of the same name.
    add_demo_ad_commands(*this, engine_);
}

}  // namespace tt
