/*
 * Turns the command line into an AppOptions. Two tables map each option's name to a function that
 * writes its field: one for options that stand alone, one for options that take the next argument
 * as their value and may refuse it. The parser walks the arguments once, left to right, so a
 * repeated option overwrites its earlier value. It stops at the first error and then returns no
 * options, which lets the table functions write a field before they judge it.
 */
#include "app/AppOptions.hpp"

#include <cmath>
#include <functional>
#include <map>

#include "engine/automation/ParseNumber.hpp"

namespace {

using tt::parse_number;

// Whether the calendar has that day: "2026-02-30" passes the form but names no day.
bool is_real_date(const tt::DateTime& time) {
    // The month indexes this table, so it must already be 1 to 12 here.
    static constexpr int month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // 2024 and 2000 are leap years, 2023 and 1900 are not.
    const bool leap = (time.year % 4 == 0 && time.year % 100 != 0) || time.year % 400 == 0;
    // February 2024 gives 28 + 1 = 29 days, so 2024-02-29 passes and 2024-02-30 does not.
    const int days = month_days[time.month - 1] + (time.month == 2 && leap ? 1 : 0);
    return time.day <= days;
}

// "540x960"
bool parse_window_size(std::string_view text, AppOptions& options) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) {
        return false;
    }
    // For "540x960" the x is at index 3: the width is read from the three characters before it and
    // the height from all that follows it.
    const auto width = parse_number<int>(text.substr(0, x));
    const auto height = parse_number<int>(text.substr(x + 1));
    // Both sides must lie in 100 to 8192, ends included, and both are checked before either is
    // stored, so a refused size leaves the options as they were.
    if (!width || !height || *width < 100 || *height < 100 || *width > 8192 || *height > 8192) {
        return false;
    }
    options.window_width = *width;
    options.window_height = *height;
    return true;
}

// "1.5": that many times the default 540 x 960.
bool parse_window_scale(std::string_view text, AppOptions& options) {
    const auto scale = parse_number<double>(text);
    // Written as a negated range rather than as two "outside" tests, because each comparison with
    // NaN is false: this form refuses NaN, the other would let it through.
    if (!scale || !(*scale >= 0.25 && *scale <= 4.0)) {
        return false;
    }
    // Scales a fresh AppOptions, not the one being filled, so giving the option twice does not
    // multiply the factors. 1.5 gives 810 x 1440, and the smallest factor, 0.25, gives 135 x 240,
    // still above the least size that --window takes.
    options.window_width = static_cast<int>(std::lround(AppOptions{}.window_width * *scale));
    options.window_height = static_cast<int>(std::lround(AppOptions{}.window_height * *scale));
    return true;
}

// Accepts zero and up. The parsed number is stored even when it is refused: "-1" leaves -1 behind
// and returns false, so the caller must drop the result on false.
bool parse_count(std::string_view text, std::optional<int>& into) {
    into = parse_number<int>(text);
    return into && *into >= 0;
}

// An unknown word leaves the outcome as it was and returns false.
bool parse_load_outcome(std::string_view text, bool& loads) {
    const auto outcome = tt::load_outcome_from_text(text);
    loads = outcome.value_or(loads);
    return outcome.has_value();
}

using Flag = std::function<void(AppOptions&)>;
using Valued = std::function<bool(AppOptions&, std::string_view)>;

// The table is built on the first call and kept for the rest of the run. Its keys are views of
// string literals, so they stay valid as long as it does.
const std::map<std::string_view, Flag>& flags() {
    static const std::map<std::string_view, Flag> table{
        {"--headless", [](AppOptions& o) { o.headless = true; }},
        {"--list-objects", [](AppOptions& o) { o.list_objects = true; }},
        {"--dump-store", [](AppOptions& o) { o.dump_store = true; }},
        {"--trace-taps", [](AppOptions& o) { o.trace_taps = true; }},
        {"--realtime", [](AppOptions& o) { o.realtime = true; }},
        {"--help", [](AppOptions& o) { o.help = true; }},
        {"-h", [](AppOptions& o) { o.help = true; }},
    };
    return table;
}

// Each function returns whether the value is acceptable. Several store first and check afterwards,
// which holds only because the parser throws the whole AppOptions away on false.
const std::map<std::string_view, Valued>& valued() {
    static const std::map<std::string_view, Valued> table{
        {"--script",
         [](AppOptions& o, std::string_view v) {
             o.script = std::filesystem::path(v);
             // An empty argument, as a script's unset variable may give, is refused instead of
             // being taken for a path.
             return !v.empty();
         }},
        {"--frames", [](AppOptions& o, std::string_view v) { return parse_count(v, o.frames); }},
        {"--seed",
         [](AppOptions& o, std::string_view v) {
             // Text that does not parse leaves the seed unset, and that is what makes the next
             // line refuse it.
             o.seed = parse_number<std::uint64_t>(v);
             return o.seed.has_value();
         }},
        {"--data-dir",
         [](AppOptions& o, std::string_view v) {
             o.data_dir = std::filesystem::path(v);
             return !v.empty();
         }},
        {"--notch",
         [](AppOptions& o, std::string_view v) {
             const auto pixels = parse_number<int>(v);
             // The -1 only stands in for text that is not a number; the range check below refuses
             // it with the rest, so a notch that gets through is 0 to 400.
             o.notch = pixels.value_or(-1);
             return pixels && *pixels >= 0 && *pixels <= 400;
         }},
        {"--window", [](AppOptions& o, std::string_view v) { return parse_window_size(v, o); }},
        {"--ads-first",
         [](AppOptions& o, std::string_view v) {
             return parse_load_outcome(v, o.ads.first_loads);
         }},
        {"--ads-second",
         [](AppOptions& o, std::string_view v) {
             return parse_load_outcome(v, o.ads.second_loads);
         }},
        {"--consent",
         [](AppOptions& o, std::string_view v) {
             const auto outcome = tt::consent_outcome_from_text(v);
             // The default answer stays when the word is unknown.
             o.ads.consent = outcome.value_or(o.ads.consent);
             return outcome.has_value();
         }},
        {"--window-scale",
         [](AppOptions& o, std::string_view v) { return parse_window_scale(v, o); }},
        {"--database-url",
         [](AppOptions& o, std::string_view v) {
             o.database_url = std::string(v);
             return v.starts_with("http://") || v.starts_with("https://");
         }},
        {"--packs-url",
         [](AppOptions& o, std::string_view v) {
             o.packs_url = std::string(v);
             return v.starts_with("http://") || v.starts_with("https://");
         }},
        {"--fake-clock",
         [](AppOptions& o, std::string_view v) {
             o.fake_clock = tt::DateTime::from_text(v);
             // The order matters: the date may be looked into only once the text is known to have
             // parsed.
             return o.fake_clock.has_value() && is_real_date(*o.fake_clock);
         }},
    };
    return table;
}

}  // namespace

// The reason is written only on failure, through a pointer that must not be null.
std::optional<AppOptions> parse_app_options(std::span<char* const> args, std::string* why) {
    AppOptions options;
    // Which of the two size options was seen, empty until one is.
    std::string_view window_size_from;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--window" || arg == "--window-scale") {
            // The same option may come twice, and the last one wins; mixing the two is refused in
            // either order, since the result would depend on which came last.
            if (!window_size_from.empty() && window_size_from != arg) {
                *why = "--window and --window-scale both set the window's size; give one";
                return std::nullopt;
            }
            window_size_from = arg;
        }
        // Flags take no value, so the loop moves on by one argument only.
        if (const auto flag = flags().find(arg); flag != flags().end()) {
            flag->second(options);
            continue;
        }
        const auto option = valued().find(arg);
        // Tested before the missing value, so an unknown option at the very end is reported as
        // unknown and not as lacking a value.
        if (option == valued().end()) {
            *why = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (i + 1 == args.size()) {
            *why = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // Steps past the value so that the loop does not read it as an option. Whatever stands
        // there is taken, even when it looks like an option: "--script --headless" names a script
        // file called "--headless".
        const std::string_view value = args[++i];
        if (!option->second(options, value)) {
            *why = "bad value for " + std::string(arg) + ": \"" + std::string(value) + "\"";
            return std::nullopt;
        }
    }
    return options;
}

// The names, ranges and defaults in this text are written by hand. A change to the tables or
// limits above, or to the headless frame count in the frame loops, must be repeated here.
std::string app_usage(std::string_view program) {
    return "Usage: " + std::string(program) + R"( [options]

Plays Toon Tiles in a window, or headless, optionally driven by a script.

  --headless              no window: frames of 1/60 s run as fast as the machine goes
  --script FILE           run the script; exit 0 when every line holds, 1 at the first that
                          does not (in a window the script plays in real time, then the game ends);
                          exit 2 when FILE is missing, a folder or longer than 1 MiB
  --frames N              without a script, stop after N frames (headless default: 60, one second)
  --list-objects          print the object tree at exit: name, on/off, tap target, bounds, text
  --dump-store            print every stored key and value as JSON at exit
  --seed N                seed of the random numbers (default: from the clock, printed in the log)
  --data-dir DIR          keep the progress in DIR/progress.db (default: the player's data folder)
  --notch PIXELS          simulate a notch: the safe area loses PIXELS canvas pixels at the top
                          and half as many at the bottom
  --window WxH            window size in screen pixels at the start (default 540x960); the
                          window can be resized, the board keeps its shape, letterboxed
  --window-scale F        start the window at F times 540x960 (0.25 to 4; 2 gives 1080x1920);
                          either option shrinks to fit a smaller desktop
  --fake-clock "YYYY-MM-DD HH:MM:SS"
                          start the local clock at this time; it then moves with game time only
  --trace-taps            print "tap: NAME" whenever a press reaches an object (to standard
                          error with --dump-store, which keeps standard output for the JSON)
  --realtime              headless: pace frames at 60 a second of wall time, so that a script's
                          wait covers real network time (a download)
  --packs-url URL         download the pack of location N from URL/locN.zip instead of the
                          build's addresses (a test or staging server)
  --ads-first ready|fail  whether the demo first ad network finds a video when it loads
                          (default ready)
  --ads-second ready|fail the same for the demo second ad network (default ready)
  --consent OUTCOME       the demo consent answer at start: granted (default), form (the
                          consent form shows), no-form, form-error, update-error, update-denied
  --database-url URL      write payout records to this realtime database (http:// or https://)
                          instead of the build's address
  --help                  this text

Script lines (one a line, up to 4 KiB; # starts a comment line; a byte-order mark is skipped):
  tap NAME                tap the centre of the named object as a finger would; fails when
                          something covers it there; one frame runs after it
  tap-text TEXT           tap the topmost shown control labelled TEXT
  type NAME TEXT          tap the text field and type TEXT through its character filter
  wait SECONDS            run frames of 1/60 s for that long
  wait-for SECONDS LINE   run frames until the expect- LINE holds, at most SECONDS
  frames N                run N frames (up to a day of them)
  expect-text NAME TEXT   the object's label reads TEXT
  expect-visible NAME     the object exists and is shown
  expect-picture NAME     the image element shows a picture (not empty)
  expect-hidden NAME      the object is missing or hidden
  expect-pressed NAME     the shown control looks pressed (held down)
  expect-unpressed NAME   the shown control does not look pressed
  expect-key KEY VALUE    the store holds VALUE under KEY
  expect-opened URL       URL is the last outside address the game opened
  clock +HOURS            move the local clock forward (up to ten years)
  screenshot FILE.png     save the current frame as a picture
  key NAME                press the key Backspace or Escape; one frame runs after it
  type-keys TEXT          type TEXT as a keyboard would, one character a frame
  spell TEXT              tap a pool tile for each letter of TEXT (spaces skipped, but on the
                          quick-play board a space taps its "_" tile)
  expect-title TEXT       the board on show asks TEXT
  expect-screen NAME      MenuUI, LocationUI, QuestionsUI or GameScreenUI (quick play) is in
                          view once transitions end
  ads first|second ready|fail
                          what the next load of that demo ad network does
  ad-watch                the video on show plays to its end (the reward is paid)
  ad-close                the video on show is closed early (nothing is paid)
  consent OUTCOME         the demo consent answer, as --consent; before the main scene starts
  ad-request              ask the ad service for a video whose reward logs "reward earned"

Exit codes: 0 success, 1 a script line failed, 2 bad command line or no display.
)";
}
