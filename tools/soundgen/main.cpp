// soundgen: draws the game's sound effects and music loops into its content folder.
//
//   soundgen --out DIR
//
// Every sound is synthesised here from notes, so the game ships no recordings: DIR/effects/
// gets one short WAV per game event, DIR/music/ two quiet loops that join without a seam.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "game/state/Sounds.hpp"
#include "tools/soundgen/Synth.hpp"

namespace {

namespace fs = std::filesystem;
using soundgen::Note;
using soundgen::pitch;
using soundgen::Track;
using soundgen::Wave;

// Semitones from A4 of the notes the recipes use.
constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, G4 = -2, A4 = 0, B4 = 2, C5 = 3, D5 = 5, E5 = 7,
              G5 = 10, A5 = 12, B5 = 14, C6 = 15, E6 = 19, G6 = 22;

// The braces fill Note's fields in their declared order: start, length, hz, hz_end, wave, gain,
// attack, decay. The recipes below do the same, so reordering that struct would change their
// sounds without an error wherever the types still fit.
Note pluck(double start, int note, double gain, double decay = 0.12, double length = 0.4) {
    return {start, length, pitch(note), 0, Wave::Triangle, gain, 0.004, decay};
}

// A fall of four semitones over the whole 90 ms, dying away quickly enough to be heard as a tap.
Track tile_tap() {
    Track t(0.09, false);
    t.add({0, 0.09, pitch(E6), pitch(C6), Wave::Sine, 0.8, 0.002, 0.025});
    return t;
}

// Falls seven semitones and decays half as fast as the tap, so it rings longer.
Track tile_home() {
    Track t(0.14, false);
    t.add({0, 0.14, pitch(G5), pitch(C5), Wave::Sine, 0.8, 0.003, 0.05});
    return t;
}

Track row_right() {
    Track t(0.7, false);
    const int notes[] = {C5, E5, G5, C6};
    for (int i = 0; i < 4; ++i) {
        // Each note starts 0.07 s after the one before and is shortened by as much, so all four
        // end together at 0.7 s: the last starts at 0.21 and lasts 0.49.
        t.add(pluck(0.07 * i, notes[i], 0.6, 0.15, 0.7 - 0.07 * i));
        // A faint sine an octave higher brightens each note; these all end at 0.5 s.
        t.add({0.07 * i, 0.5 - 0.07 * i, pitch(notes[i] + 12), 0, Wave::Sine, 0.15, 0.004, 0.1});
    }
    return t;
}

Track row_wrong() {
    Track t(0.45, false);
    t.add({0, 0.18, pitch(D4), 0, Wave::Square, 0.5, 0.005, 0.12});
    // Starts 0.01 s before the first note ends, so no gap opens between them, and slides down to
    // 220 Hz.
    t.add({0.17, 0.28, pitch(C4 - 1), pitch(C4 - 3), Wave::Square, 0.5, 0.005, 0.15});
    return t;
}

Track coin() {
    Track t(0.35, false);
    // Decay 0 holds this note level until its final fade, just as the second one takes over at
    // 0.07 s.
    t.add({0, 0.07, pitch(B5), 0, Wave::Square, 0.35, 0.002, 0});
    t.add({0.07, 0.28, pitch(E6), 0, Wave::Square, 0.35, 0.002, 0.09});
    return t;
}

Track button() {
    Track t(0.07, false);
    t.add({0, 0.07, pitch(A4), pitch(E4), Wave::Triangle, 0.8, 0.002, 0.02});
    // A click of noise on the attack. The 2000 has no effect on a noise wave, and at 12 ms the
    // closing fade takes up half of the note.
    t.add({0, 0.012, 2000, 0, Wave::Noise, 0.15, 0.001, 0.004});
    return t;
}

// Both sines rise a full octave and keep seven semitones apart throughout.
Track popup() {
    Track t(0.22, false);
    t.add({0, 0.22, pitch(C5), pitch(C6), Wave::Sine, 0.6, 0.01, 0.08});
    t.add({0, 0.22, pitch(G5), pitch(G6), Wave::Sine, 0.2, 0.01, 0.06});
    return t;
}

Track gift_open() {
    Track t(1.0, false);
    t.add({0, 0.12, 3000, 0, Wave::Noise, 0.25, 0.01, 0.04});
    const int notes[] = {G5, C6, E6, G6, C6 + 12};
    for (int i = 0; i < 5; ++i) {
        // The starts run from 0.08 to 0.32 s, so the last note ends at 0.92, inside the one-second
        // track; a longer run would be cut off at its end.
        t.add({0.08 + 0.06 * i, 0.6, pitch(notes[i]), 0, Wave::Sine, 0.45, 0.003, 0.14});
    }
    return t;
}

Track location_complete() {
    Track t(1.8, false);
    const int fanfare[] = {G4, C5, E5, G5};
    for (int i = 0; i < 4; ++i) {
        t.add(pluck(0.12 * i, fanfare[i], 0.5, 0.18, 0.5));
    }
    for (int note : {C5, E5, G5, C6}) {
        // The chord enters at 0.5 s while the last fanfare notes still sound (the fourth runs from
        // 0.36 to 0.86) and ends exactly with the track at 1.8 s.
        t.add({0.5, 1.3, pitch(note), 0, Wave::Triangle, 0.3, 0.02, 0.5});
    }
    return t;
}

// Four bars of C, A minor, F and G at 120 beats a minute: a soft pad, a bass and a light
// pentatonic tune over them.
Track menu_music() {
    constexpr double beat = 0.5;
    // Sixteen beats of half a second make a loop of 8 s, four beats to a bar.
    Track t(16 * beat, true);
    const int chords[4][3] = {
        {C4, E4, G4}, {A4 - 12, C4, E4}, {F4 - 12, A4 - 12, C4}, {G4 - 12, B4 - 12, D4}};
    const int tune[16] = {E5, G5, A5, G5, E5, C5, D5, E5, C5, A4, C5, D5, B4, D5, G5, D5};
    for (int bar = 0; bar < 4; ++bar) {
        const double at = bar * 4 * beat;
        for (int note : chords[bar]) {
            // The pad is held for the bar; its slow 0.3 s attack lets each chord swell in.
            t.add({at, 4 * beat, pitch(note), 0, Wave::Triangle, 0.12, 0.3, 0});
        }
        // The bass plays the chord's first note an octave down, on the first and third beats of
        // the bar.
        t.add(pluck(at, chords[bar][0] - 12, 0.35, 0.3, beat * 1.5));
        t.add(pluck(at + 2 * beat, chords[bar][0] - 12, 0.3, 0.3, beat * 1.5));
    }
    for (int i = 0; i < 16; ++i) {
        // Each tune note lasts 0.6 s and so overlaps the next by 0.1 s. The last one starts at 7.5
        // s, and its final 0.1 s wraps round to the loop's start.
        t.add(pluck(i * beat, tune[i], 0.22, 0.18, beat * 1.2));
    }
    return t;
}

// A calmer loop for thinking: eighth-note arpeggios of A minor, F, C and G at 96 beats a minute.
Track question_music() {
    // 60 / 96 is 0.625 s a beat, so an eighth is 0.3125 s and the 32 of them make a loop of 10 s.
    constexpr double eighth = 60.0 / 96 / 2;
    Track t(32 * eighth, true);
    const int chords[4][4] = {{A4 - 12, C4, E4, A4},
                              {F4 - 12, A4 - 12, C4, F4},
                              {C4, E4, G4, C5},
                              {G4 - 12, B4 - 12, D4, G4}};
    // Indexes into a chord's four notes: up to the top one, then back and forth below it. Values
    // must stay within 0 to 3.
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int bar = 0; bar < 4; ++bar) {
        for (int i = 0; i < 8; ++i) {
            // Each note lasts three eighths and rings under the next two; those at the loop's end
            // ring on into its start.
            t.add(pluck((bar * 8 + i) * eighth, chords[bar][order[i]], 0.2, 0.22, eighth * 3));
        }
        t.add({bar * 8 * eighth, 8 * eighth, pitch(chords[bar][0] - 12), 0, Wave::Sine, 0.25, 0.05,
               0});
    }
    return t;
}

// The drawing function is only run by write_all, so listing a recipe costs no synthesis.
struct Recipe {
    std::string_view name;
    std::function<Track()> draw;
};

// Writes each sound with its loudest sample at `peak`.
bool write_all(const fs::path& folder, const std::vector<Recipe>& recipes, double peak) {
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, opening the first file in
    // it fails and is reported below.
    fs::create_directories(folder, error);
    for (const Recipe& recipe : recipes) {
        // Each recipe draws on a fresh Track with the same noise seed, so a sound does not depend
        // on its place in the list.
        Track track = recipe.draw();
        track.normalise(peak);
        const fs::path file = folder / (std::string(recipe.name) + ".wav");
        if (!track.write_wav(file)) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.string().c_str());
            // Stops at the first failure; files already written stay.
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--out") != 0) {
        std::fprintf(stderr, "usage: soundgen --out DIR\n");
        return 2;
    }
    namespace s = game::sounds;
    const fs::path out = argv[2];
    const std::vector<Recipe> effects = {
        {s::tile_tap, tile_tap},
        {s::tile_home, tile_home},
        {s::row_right, row_right},
        {s::row_wrong, row_wrong},
        {s::coin, coin},
        {s::button, button},
        {s::popup, popup},
        {s::gift_open, gift_open},
        {s::location_complete, location_complete},
    };
    const std::vector<Recipe> music = {{s::menu_music, menu_music},
                                       {s::question_music, question_music}};
    // The music is not drawn if an effect could not be written.
    return write_all(out / "effects", effects, 0.5) && write_all(out / "music", music, 0.8) ? 0 : 1;
}
