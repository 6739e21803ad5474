/*
 * Plays short text scripts against a real engine holding one small scene, and checks both what a
 * line does and what is reported when it fails. The fixture builds the scene, runs a frame and
 * seeds the store; the tests then go through run(), where nullopt means that no line failed. A
 * failure ends the run and comes back as source name, line number, the line and the finding.
 * Presses are counted in the fixture's fields, and elapsed time is measured as a difference of
 * frame numbers. Two parameterised suites cover the wording of failures and the reading of script
 * files.
 */
#include "engine/automation/ScriptRunner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"
#include "tests/support/TempDir.hpp"

namespace {

// A screen with what scripts meet: a working button, a locked one, hidden ones, labels, two
// controls with the same label, one drawn over the other, one off the canvas and one in a
// panel that takes no taps.
class ScriptRunnerTest : public testing::Test {
protected:
    // The fixed start gives now_local() a known base, from which ClockMovesTheLocalTimeForward
    // works out its day and hour. The initialisers depend on the order of the fields below: runner
    // is given engine, so engine has to be declared, and thus built, before it.
    ScriptRunnerTest()
        : engine({.content_dir = TT_TEST_CONTENT_DIR,
                  .fake_start = tt::DateTime{2026, 12, 22, 10, 0, 0},
                  .quiet_log = true}),
          runner(engine) {
        // Heights are offsets from the middle of the canvas, which lies at 540,960. Moving or
        // resizing a control can change which one a tap reaches: the two OK buttons share a place
        // on purpose, while the other buttons and fields keep clear of each other.
        engine.register_scene("Test", [this](tt::Scene& scene) {
            tt::Object& root = scene.root();
            button(root, "play", "Play", -600).on_press = [this] { ++plays; };
            // The locked button counts into the same field as the working one, so a press that got
            // through the lock would show up as a play.
            tt::Button& locked = button(root, "locked", "Locked", -400);
            locked.interactable = false;
            locked.on_press = [this] { ++plays; };
            button(root, "hidden_button", "Play", -200).object().set_active(false);
            tt::Object& panel = root.add_child("panel");
            panel.add_child("inside_hidden_panel");
            panel.set_active(false);
            root.add_child("title").add<tt::Text>("Привет мир");
            root.add_child("empty");
            // This image is left without a picture, which gives expect-picture its empty case; the
            // photo after it is the case that holds.
            root.add_child("blank_image").add<tt::Image>().raycast_target = false;
            tt::Image& photo = root.add_child("photo").add<tt::Image>();
            photo.raycast_target = false;
            photo.picture = photo_picture;
            // Both OK buttons sit at 200, and the one added later lies on top. Tapping overlay_ok
            // by name therefore fails as covered, while tapping the text OK reaches popup_ok.
            // Separate counters tell which of them was pressed.
            button(root, "overlay_ok", "OK", 200).on_press = [this] { ++overlay_oks; };
            button(root, "popup_ok", "OK", 200).on_press = [this] { ++popup_oks; };
            button(root, "offstage", "Far", 2000);
            tt::Object& closing = root.add_child("closing_popup");
            // Input is turned off on the parent only. The button inside stays shown and is not
            // locked itself, so its refusal must come from looking at the objects above it.
            closing.takes_input = false;
            button(closing, "closing_ok", "Close", 400);
            float field_y = 600;
            // The fields are 100 high at 600 and 750, so they cover 550 to 650 and 700 to 800 and
            // a tap on one cannot land on the other. They share one digits-only filter, so any
            // difference between their texts comes from which field had the keys.
            for (const char* field : {"digits_field", "other_field"}) {
                tt::Object& object = root.add_child(field);
                object.rect = tt::RectTransform::sized(400, 100);
                object.transform.position = {0, field_y, 0};
                field_y += 150;
                object.add<tt::TextInput>().accepts = [](char32_t c) {
                    return c >= '0' && c <= '9';
                };
            }
        });
        engine.load_scene("Test");
        // The scene has been through a frame before a script touches it. The frame number is thus
        // no longer at its start, which is why the tests compare against a number read beforehand.
        engine.frame(1.0 / 60.0);
        engine.store().set_int("stars", 7);
        // The floats are picked for how they compare with text: 300.0f must be reported as "300",
        // and 0.1f is not the same number as the double 0.1, so an exact comparison in double
        // would reject the line "expect-key ratio 0.1".
        engine.store().set_float("money", 300.0f);
        engine.store().set_float("ratio", 0.1f);
        engine.store().set_string("lang", "rus");
    }

    // A button of 400 x 120 canvas pixels, `y` below the middle of the canvas.
    static tt::Button& button(tt::Object& parent, std::string name, std::string label, float y) {
        // The text lives in a child, not on the button's own object, so reading or finding a
        // button by its label has to look below it. Each button has a child named "label", so that
        // name does not single one out.
        tt::Object& object = parent.add_child(std::move(name));
        object.rect = tt::RectTransform::sized(400, 120);
        object.transform.position = {0, y, 0};
        object.add_child("label").add<tt::Text>(std::move(label));
        return object.add<tt::Button>();
    }

    // The source name is left to its default, so reports from here begin with "script:".
    std::optional<std::string> run(std::string_view script) { return runner.run(script); }

    // Declared before the engine, so it exists when the scene is built and is destroyed only after
    // the engine that shows it.
    tt::PictureRef photo_picture = tt::Picture::solid(4, 4, 0xffffffffu, "photo");
    tt::Engine engine;
    tt::ScriptRunner runner;
    int plays = 0;
    int overlay_oks = 0;
    int popup_oks = 0;
};

// One script line that must fail. The name becomes part of the test's name, so it has to be unique
// in the list and made of letters, digits and underscores.
struct FailingLine {
    const char* name;
    const char* line;
    const char* report;  // what follows "script:4: <line>: "
};

// Takes the scene from the fixture and adds the case as a parameter, so each failing line meets a
// freshly built engine.
class ScriptRunnerFailure : public ScriptRunnerTest,
                            public testing::WithParamInterface<FailingLine> {};

// The failing line comes after a comment, a blank line and a good line, so the line number
// also shows that comments and blank lines count as lines but run nothing.
TEST_P(ScriptRunnerFailure, ReportsLineExpectationAndFinding) {
    const FailingLine& c = GetParam();
    // The good line is indented, which also shows that leading spaces are allowed. The last line
    // would raise plays if the run went on after the failure.
    const auto failure = run(std::string("# a comment\n\n  frames 1\n") + c.line + "\ntap play\n");
    ASSERT_TRUE(failure.has_value()) << "the line must fail: " << c.line;
    EXPECT_EQ(*failure, std::string("script:4: ") + c.line + ": " + c.report);
    EXPECT_EQ(plays, 0) << "the run must stop at the failing line";
}

// Reports are compared whole, so a change of wording in the runner must be repeated here. The
// offstage button is reported at 2960 because 960 + 2000 = 2960. A day of frames is 86400 s at 60
// a second, or 5184000. The count 2000000000 still fits a 32-bit int, so it is the range check
// that must refuse it, not the parsing; likewise 1e308 is a valid finite double and only the
// ten-year limit stops it. The unknown-command report lists the commands in alphabetical order, so
// adding a built-in one changes that text.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptRunnerFailure,
    testing::Values(
        FailingLine{"tap_missing", "tap nowhere",
                    R"(expected an object named "nowhere", found none)"},
        FailingLine{"tap_hidden", "tap hidden_button",
                    R"(expected "hidden_button" shown, found it hidden)"},
        FailingLine{"tap_inside_hidden_panel", "tap inside_hidden_panel",
                    R"(expected "inside_hidden_panel" shown, found it hidden)"},
        FailingLine{"tap_label", "tap title",
                    R"(expected "title" to take taps, found no control on it)"},
        FailingLine{"tap_covered", "tap overlay_ok", "covered by popup_ok"},
        FailingLine{"tap_off_the_canvas", "tap offstage", "nothing under the finger at 540,2960"},
        FailingLine{"tap_in_a_panel_taking_no_taps", "tap closing_ok", "it takes no taps now"},
        FailingLine{"tap_text_missing", "tap-text Quit",
                    R"(expected a shown control labelled "Quit", found none)"},
        FailingLine{"wait_not_number", "wait soon",
                    R"(expected a number of seconds up to a day, found "soon")"},
        FailingLine{"wait_negative", "wait -1",
                    R"(expected a number of seconds up to a day, found "-1")"},
        FailingLine{"wait_for_not_number", "wait-for soon expect-visible play",
                    R"(expected a number of seconds up to a day, found "soon")"},
        FailingLine{"wait_for_a_tap", "wait-for 1 tap play",
                    R"(expected an expect- line to wait for, found "tap play")"},
        FailingLine{"wait_for_what_never_comes", "wait-for 0.5 expect-hidden play",
                    R"(expected "play" hidden, found it shown for 0.5 s)"},
        FailingLine{"frames_fraction", "frames 1.5",
                    R"(expected a number of frames up to a day (5184000), found "1.5")"},
        FailingLine{"frames_beyond_a_day", "frames 2000000000",
                    R"(expected a number of frames up to a day (5184000), found "2000000000")"},
        FailingLine{"text_differs", "expect-text title Пока мир",
                    R"(expected "Пока мир", found "Привет мир")"},
        FailingLine{"text_of_hidden", "expect-text hidden_button Play",
                    R"(expected "hidden_button" shown, found it hidden)"},
        FailingLine{"text_without_label", "expect-text empty x", R"(expected "x", found no label)"},
        FailingLine{"picture_of_a_label", "expect-picture title",
                    R"(expected "title" showing a picture, found no image element)"},
        FailingLine{"picture_empty", "expect-picture blank_image",
                    R"(expected "blank_image" showing a picture, found it empty)"},
        FailingLine{"pressed_when_nothing_is", "expect-pressed play",
                    R"(expected "play" pressed, found no control pressed)"},
        FailingLine{"visible_hidden", "expect-visible inside_hidden_panel",
                    R"(expected "inside_hidden_panel" shown, found it hidden)"},
        FailingLine{"visible_missing", "expect-visible nowhere",
                    R"(expected an object named "nowhere", found none)"},
        FailingLine{"hidden_shown", "expect-hidden play",
                    R"(expected "play" hidden, found it shown)"},
        FailingLine{"key_int_differs", "expect-key stars 8", R"(expected "8", found "7")"},
        FailingLine{"key_float_differs", "expect-key money 250", R"(expected "250", found "300")"},
        FailingLine{"key_string_differs", "expect-key lang eng", R"(expected "eng", found "rus")"},
        FailingLine{"key_float_not_a_number", "expect-key money lots",
                    R"(expected "lots", found "300")"},
        FailingLine{"tap_text_empty", "tap-text", "expected a label's text, found none"},
        FailingLine{"key_missing", "expect-key coins 0", R"(expected "0", found missing)"},
        FailingLine{"clock_without_plus", "clock 5",
                    R"(expected +HOURS up to ten years, found "5")"},
        FailingLine{"clock_beyond_ten_years", "clock +1e308",
                    R"(expected +HOURS up to ten years, found "+1e308")"},
        FailingLine{"clock_endless", "clock +inf",
                    R"(expected +HOURS up to ten years, found "+inf")"},
        FailingLine{"screenshot_without_file", "screenshot", "expected a file name, found none"},
        FailingLine{"nothing_opened", "expect-opened https://example.org/",
                    R"(expected "https://example.org/" opened, found no address opened)"},
        FailingLine{
            "unknown_command", "jump play",
            R"(expected a command (ad-close, ad-watch, ads, clock, consent, expect-hidden, expect-key, expect-opened, expect-picture, expect-pressed, expect-text, expect-unpressed, expect-visible, frames, key, screenshot, tap, tap-text, type, type-keys, wait, wait-for), found "jump")"},
        FailingLine{"key_unknown", "key Enter",
                    R"(expected a key (Backspace, Escape), found "Enter")"},
        FailingLine{"type_keys_empty", "type-keys", "expected text to type, found none"}),
    [](const auto& line) { return std::string{line.param.name}; });

// The frame after a tap gives the game a chance to react before the next line looks at it.
TEST_F(ScriptRunnerTest, TapPressesTheButtonAndRunsOneFrame) {
    const auto frame = engine.clock().frame();
    EXPECT_EQ(run("tap play"), std::nullopt);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(engine.clock().frame(), frame + 1) << "one frame runs after each tap";
}

TEST_F(ScriptRunnerTest, APressHeldOnAControlShowsItPressedUntilLetGo) {
    const tt::Object& play = *engine.find("play");
    const tt::Vec2 centre = tt::Engine::tap_point(play);
    EXPECT_EQ(run("expect-unpressed play"), std::nullopt);
    engine.pointer_down(centre);
    // The wait runs 60 frames with the pointer still down, so the pressed state must hold over
    // time and not just in the frame of the press.
    EXPECT_EQ(run("wait 1\nexpect-pressed play"), std::nullopt);
    EXPECT_EQ(
        run("expect-unpressed play"),
        R"(script:1: expect-unpressed play: expected "play" unpressed, found "play" pressed)");
    // When something else is pressed, the report names that control, unlike the case with no press
    // at all.
    EXPECT_EQ(run("expect-pressed title"),
              R"(script:1: expect-pressed title: expected "title" pressed, found "play" pressed)");
    engine.pointer_up(centre);
    EXPECT_EQ(run("expect-unpressed play"), std::nullopt);
}

// A locked button still takes the tap, so the line passes although nothing is triggered. This
// differs from closing_ok, where the tap itself is refused and the line fails.
TEST_F(ScriptRunnerTest, TapOnALockedButtonDoesNothingAndHolds) {
    EXPECT_EQ(run("tap locked"), std::nullopt);
    EXPECT_EQ(plays, 0);
}

// Typing goes to the field named by the line, and the second line must move the keys from one
// field to the other. Of "1a2 3" the filter drops the letter and the space, leaving "123"; the
// space also shows that the text runs to the end of the line.
TEST_F(ScriptRunnerTest, TypeFillsOnlyThePressedFieldThroughItsFilter) {
    EXPECT_EQ(run("type other_field 7\ntype digits_field 1a2 3"), std::nullopt);
    // A missing object or component gives a marker text, so the comparison fails with a readable
    // message instead of following a null pointer.
    const auto text_of = [this](std::string_view name) {
        const tt::Object* field = engine.find(name);
        const auto* input = field != nullptr ? field->get<tt::TextInput>() : nullptr;
        return input != nullptr ? input->text : std::string("(no field)");
    };
    EXPECT_EQ(text_of("digits_field"), "123");
    EXPECT_EQ(text_of("other_field"), "7") << "only the pressed field takes the keys";
    EXPECT_EQ(run("type title 1"),
              "script:1: type title 1: expected \"title\" to be a text field, "
              "found no text field on it");
}

// Labels need not be unique: hidden controls are passed over, and among the shown ones the topmost
// wins.
TEST_F(ScriptRunnerTest, TapTextPressesTheTopmostShownControl) {
    EXPECT_EQ(run("tap-text OK\ntap-text Play"), std::nullopt);
    EXPECT_EQ(popup_oks, 1) << "the control drawn last is on top";
    EXPECT_EQ(overlay_oks, 0);
    EXPECT_EQ(plays, 1) << "the shown Play button, not the hidden one";
}

// The lines that look for something hidden also hold for an object that does not exist, so a
// misspelt name passes there, while expect-visible fails on it. Float keys are compared as
// numbers, which is why both 300 and 300.0 match.
TEST_F(ScriptRunnerTest, PassingLinesHold) {
    EXPECT_EQ(run("expect-text title Привет мир\n"
                  "expect-text play Play\n"
                  "expect-visible title\n"
                  "expect-picture photo\n"
                  "expect-hidden nowhere\n"
                  "expect-hidden inside_hidden_panel\n"
                  "expect-key stars 7\n"
                  "expect-key money 300\n"
                  "expect-key money 300.0\n"
                  "expect-key ratio 0.1\n"
                  "expect-key lang rus\n"),
              std::nullopt);
}

// An address opened earlier does not count, even though it was opened; the report then gives the
// latest one.
TEST_F(ScriptRunnerTest, ExpectOpenedHoldsForTheLastAddressOnly) {
    engine.platform().open_url("https://example.org/first");
    engine.platform().open_url("https://example.org/second");
    EXPECT_EQ(run("expect-opened https://example.org/second"), std::nullopt);
    EXPECT_EQ(run("expect-opened https://example.org/first"),
              R"(script:1: expect-opened https://example.org/first: expected )"
              R"("https://example.org/first" opened last, found "https://example.org/second")");
}

// The three bytes are the UTF-8 byte order mark. Left in place they would become part of the first
// word, and "tap" would be an unknown command.
TEST_F(ScriptRunnerTest, AByteOrderMarkAtTheStartIsSkipped) {
    EXPECT_EQ(run("\xEF\xBB\xBFtap play\n"), std::nullopt);
    EXPECT_EQ(plays, 1);
}

// The line and the quoted expectation both hold the long text, so each must be cut to stay under
// 600 bytes. The size given is that of the full line: 18 bytes of "expect-text title " plus 3000
// make 3018.
TEST_F(ScriptRunnerTest, AFailingLineIsShownCutToItsStart) {
    const std::string title(3000, 'x');
    const auto failure = run("expect-text title " + title);
    ASSERT_TRUE(failure.has_value());
    EXPECT_LT(failure->size(), 600u) << "the report should not repeat the whole line";
    EXPECT_TRUE(failure->starts_with("script:1: expect-text title xxx"));
    EXPECT_NE(failure->find("... (3018 bytes): expected \"xxx"), std::string::npos) << *failure;
}

// The size is 8 + 5000 + 1 = 5009 bytes. The final x keeps the spaces inside the line, since
// spaces at its end could be trimmed away and bring it back under the limit.
TEST_F(ScriptRunnerTest, ALineLongerThanFourKibibytesFailsWithoutRunning) {
    const std::string line = "tap play" + std::string(5000, ' ') + "x";
    const auto failure = run(line);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(
        failure->ends_with("... (5009 bytes): expected a line of at most 4096 bytes, found 5009"))
        << *failure;
    EXPECT_EQ(plays, 0);
}

// A cut never splits a character: two-byte letters from an odd byte on.
TEST_F(ScriptRunnerTest, ACutLineKeepsWholeLetters) {
    // The text before the letters is 15 + 100 = 115 bytes, so each two-byte letter begins at an
    // odd offset and a plain cut at an even one would split it. With 100 letters the line comes to
    // 315 bytes. No object is named "tt", which makes the line fail.
    std::string letters;
    for (int i = 0; i < 100; ++i) {
        letters += "Ж";
    }
    const auto failure = run("expect-text tt " + std::string(100, 'x') + letters);
    ASSERT_TRUE(failure.has_value());
    EXPECT_NE(failure->find("ЖЖ... (315 bytes): expected an object named"), std::string::npos)
        << *failure;
}

// One path to read. An empty reason marks the case that must succeed.
struct ScriptFileCase {
    const char* name;
    const char* path;  // under the test's folder, or a system path when absolute
    const char* why;   // a part of the reason, or "" when it reads
};

class ScriptFile : public testing::TestWithParam<ScriptFileCase> {};

// read_file is called without a runner or an engine, so this suite needs no scene. On success the
// text comes back unchanged, with its final newline; on failure there is no text and the reason is
// put in why.
TEST_P(ScriptFile, ReadsOnlyAScriptOfSaneSize) {
    testing_support::TempDir dir;
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before it is read.
    std::ofstream(dir.path() / "good.txt") << "tap play\n";
    std::filesystem::create_directory(dir.path() / "folder");
    const std::filesystem::path path = std::filesystem::path(GetParam().path).is_absolute()
                                           ? std::filesystem::path(GetParam().path)
                                           : dir.path() / GetParam().path;
    std::string why;
    const auto text = tt::ScriptRunner::read_file(path, &why);
    if (*GetParam().why == '\0') {
        EXPECT_EQ(text, "tap play\n");
    } else {
        EXPECT_FALSE(text.has_value());
        EXPECT_NE(why.find(GetParam().why), std::string::npos) << why;
    }
}

// /dev/zero never reaches an end, so the limit has to apply while reading; waiting for the end of
// the file first would never return.
INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFile,
    testing::Values(ScriptFileCase{"a_script", "good.txt", ""},
                    ScriptFileCase{"missing", "none.txt", "cannot read the script "},
                    ScriptFileCase{"a_folder", "folder", "folder: it is a folder"},
                    ScriptFileCase{"endless_input", "/dev/zero",
                                   "the script /dev/zero is longer than 1 MiB"}),
    [](const auto& test) { return std::string{test.param.name}; });

// 1.5 s is 90 frames, 3 more are counted out and a wait of 0 adds none, which makes 93.
TEST_F(ScriptRunnerTest, WaitRunsFramesOfOneSixtieth) {
    const auto frame = engine.clock().frame();
    EXPECT_EQ(run("wait 1.5\nframes 3\nwait 0"), std::nullopt);
    EXPECT_EQ(engine.clock().frame(), frame + 93);
}

// Sets a key in the store once the game has run a number of frames, as a player's keys or a
// download would at a time the script cannot know.
struct LateKey : tt::ComponentOf<LateKey> {
    // Compared for equality, so it must be set to a frame still to come; a number already past
    // would never match.
    std::uint64_t at_frame = 0;
    void update() override {
        if (tt::Engine::current().clock().frame() == at_frame) {
            tt::Engine::current().store().set_int("stars", 8);
        }
    }
};

// The key changes from 7 to 8 during frame 40, and the first line must end there, far short of its
// 3600 frames. The second finds its condition already true and must pass without running a frame,
// or the count would be 41.
TEST_F(ScriptRunnerTest, WaitForGoesOnInTheFrameTheLineHolds) {
    const auto frame = engine.clock().frame();
    engine.scene()->root().add_child("late").add<LateKey>().at_frame = frame + 40;
    EXPECT_EQ(run("wait-for 60 expect-key stars 8\nwait-for 60 expect-key stars 8"), std::nullopt);
    EXPECT_EQ(engine.clock().frame(), frame + 40) << "no frame beyond the one that set the key";
}

// From 10:00 on the 22nd, 24 hours lead to 10:00 on the 23rd and 1.5 more to 11:30. The frame
// already run adds too little to change the minute.
TEST_F(ScriptRunnerTest, ClockMovesTheLocalTimeForward) {
    EXPECT_EQ(run("clock +25.5"), std::nullopt);
    EXPECT_EQ(engine.clock().now_local().day, 23);
    EXPECT_EQ(engine.clock().now_local().hour, 11);
    EXPECT_EQ(engine.clock().now_local().minute, 30);
}

TEST_F(ScriptRunnerTest, ScreenshotWritesAPicture) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "shot.png";
    EXPECT_EQ(run("screenshot " + file.string()), std::nullopt);
    EXPECT_GT(std::filesystem::file_size(file), 0u);
}

// The name shot.png.part is taken by a symlink to another file. Writing through it would replace
// that file's text, so the picture must reach its place some other way, and the link must still be
// there afterwards.
TEST_F(ScriptRunnerTest, ScreenshotWritesNothingThroughAFilePlantedBesideIt) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "shot.png";
    std::ofstream(dir.path() / "other") << "not a picture";
    std::filesystem::create_symlink(dir.path() / "other", dir.path() / "shot.png.part");
    EXPECT_EQ(run("screenshot " + file.string()), std::nullopt);
    std::string kept;
    std::getline(std::ifstream(dir.path() / "other"), kept);
    EXPECT_EQ(kept, "not a picture");
    std::ifstream shot(file, std::ios::binary);
    std::string signature(4, '\0');
    shot.read(signature.data(), 4);
    EXPECT_EQ(signature, "\x89PNG");
    std::vector<std::string> names;
    // The folder is listed whole and sorted, since the iteration order is unspecified; a leftover
    // temporary file of any name would show up as an extra entry.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"other", "shot.png", "shot.png.part"}))
        << "nothing left beside the picture";
}

// A regular file stands where the folder should be, so no file can be created below it. Only the
// start of the report is compared, because the reason after "found" may differ between systems.
TEST_F(ScriptRunnerTest, ScreenshotThatCannotBeWrittenFails) {
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "plain-file") << "not a folder";
    const std::string file = (dir.path() / "plain-file" / "shot.png").string();
    const auto failure = run("screenshot " + file);
    ASSERT_TRUE(failure.has_value());
    EXPECT_TRUE(failure->starts_with("script:1: screenshot " + file + ": expected a picture in \"" +
                                     file + "\", found "))
        << *failure;
}

// The command receives its arguments with outer spaces trimmed and inner ones kept. Returning
// nullopt lets the run go on; a returned text is put after the usual source, line number and line.
TEST_F(ScriptRunnerTest, ExtensionCommandsGetTheRestOfTheLineAndReportTheirErrors) {
    std::string given;
    runner.add_command("spell", [&given](std::string_view args) -> std::optional<std::string> {
        given = std::string(args);
        if (args != "Винни Пух") {
            return "expected a title, found " + std::string(args);
        }
        return std::nullopt;
    });
    EXPECT_EQ(run("spell   Винни Пух  "), std::nullopt);
    EXPECT_EQ(given, "Винни Пух");
    EXPECT_EQ(run("spell Cars"), "script:1: spell Cars: expected a title, found Cars");
}

// Hears the keyboard as a screen would.
struct KeyRecorder : tt::ComponentOf<KeyRecorder> {
    // Each entry is the input and the frame it was heard in, such as "Escape@7", so one comparison
    // checks content, order and timing.
    std::vector<std::string> heard;
    bool handles_keys() const override { return true; }
    void on_text(std::string_view utf8) override {
        heard.push_back(std::string(utf8) + "@" + std::to_string(frame()));
    }
    void on_key(tt::Key key) override {
        heard.push_back((key == tt::Key::Escape ? "Escape@" : "Backspace@") +
                        std::to_string(frame()));
    }
    static std::uint64_t frame() { return tt::Engine::current().clock().frame(); }
};

// Text is delivered letter by letter, not byte by byte: the Cyrillic letters take two bytes each
// yet arrive whole. A key is heard before its frame runs, so the first has offset 0, and six keys
// leave the clock at 6.
TEST_F(ScriptRunnerTest, KeysAndTypedTextReachTheKeyboardOneFrameApart) {
    auto& keys = engine.scene()->root().add_child("keys").add<KeyRecorder>();
    const auto f = engine.clock().frame();
    EXPECT_EQ(run("type-keys Ша р\nkey Backspace\nkey Escape"), std::nullopt);
    auto at = [f](const char* what, std::uint64_t later) {
        return std::string(what) + "@" + std::to_string(f + later);
    };
    EXPECT_EQ(keys.heard, (std::vector<std::string>{at("Ш", 0), at("а", 1), at(" ", 2), at("р", 3),
                                                    at("Backspace", 4), at("Escape", 5)}));
    EXPECT_EQ(engine.clock().frame(), f + 6) << "a frame after every key";
}

// The callback answers true twice, which is enough for "frames 2"; the next question, during the
// wait, gets false and fails that line. The second argument of run() replaces "script" as the
// source in the report.
TEST_F(ScriptRunnerTest, StopsWhenTheWindowCloses) {
    int frames_left = 2;
    tt::ScriptRunner windowed(engine, [&frames_left] { return frames_left-- > 0; });
    EXPECT_EQ(windowed.run("frames 2\nwait 1", "smoke.txt"),
              "smoke.txt:2: wait 1: expected the game running, found it closed");
}

}  // namespace
