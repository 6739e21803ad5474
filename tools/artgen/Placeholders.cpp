/*
 * Paints question pictures and a logo from plain shapes, with positions and sizes drawn from a
 * seeded generator. A question picture is built from back to front: a gradient, one of four motifs
 * chosen by the seed, a face, then the label, so that each layer stays visible over the last. One
 * Dice runs through all the layers, so an extra draw in a motif also moves the face. The motifs
 * and the face use fixed coordinates for a canvas of 640 by 480, while the label follows the
 * canvas's real size.
 */
#include "tools/artgen/Placeholders.hpp"

#include <array>
#include <cmath>
#include <cstdint>

namespace artgen {

namespace {

// The gradient runs from light to dark; accent colours the face and part of the motifs.
struct Theme {
    Colour light;
    Colour dark;
    Colour accent;
};

// Splits 0xRRGGBB into floats: 0xffb199 becomes 1.0, 177 / 255 = 0.69 and 153 / 255 = 0.6.
Colour rgb(std::uint32_t hex) {
    return {static_cast<float>((hex >> 16) & 0xff) / 255.0f,
            static_cast<float>((hex >> 8) & 0xff) / 255.0f,
            static_cast<float>(hex & 0xff) / 255.0f};
}

// One theme per location, then one for the single-list variant.
const std::array<Theme, 12> kThemes{{
    {rgb(0xffb199), rgb(0xe0523a), rgb(0xfff1c1)},  // 1 Cartoons: coral
    {rgb(0x9ee3ff), rgb(0x2a7fd4), rgb(0xfff7a8)},  // 2 Cartoons 2016-19: sky
    {rgb(0xd9b3ff), rgb(0x6f3cc3), rgb(0xa8fff0)},  // 3 90s: violet
    {rgb(0xa6f0d8), rgb(0x16897a), rgb(0xffd3a8)},  // 4 Full-length: teal
    {rgb(0xb5c8ff), rgb(0x2c3fa8), rgb(0xffe27a)},  // 5 Disney: royal blue
    {rgb(0xd6e68a), rgb(0x55652a), rgb(0xff9d6b)},  // 6 Adult Swim: olive
    {rgb(0xffa3a3), rgb(0xb3202e), rgb(0xfff0c9)},  // 7 Russian: red
    {rgb(0xf2cf9f), rgb(0x8a4b24), rgb(0xbfe8ff)},  // 8 Soviet: amber
    {rgb(0xffb8de), rgb(0xc23581), rgb(0xc9f7ff)},  // 9 Anime: pink
    {rgb(0xb9f59a), rgb(0x2f8a32), rgb(0xf9e0ff)},  // 10 Different: green
    {rgb(0xffe08a), rgb(0xc98a12), rgb(0xb8d4ff)},  // 11 All-in-one: gold
    {rgb(0xc3f0f5), rgb(0x2b8b9c), rgb(0xffc2c2)},  // single-list variant: lagoon
}};

const Colour kWhite{1.0f, 1.0f, 1.0f};
const Colour kInk{0.12f, 0.1f, 0.16f};

// A small deterministic generator: the same question always gets the same picture.
class Dice {
public:
    // The product wraps at 32 bits. The added constant keeps seed 0 from starting at state 0,
    // which the shifts in next() would never leave.
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
    float next() {  // 0..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The result has steps of 0.0001 and ends at 0.9999, so it never reaches 1. Counts made as
        // a base plus a cut product rely on that: 5 + next() * 6 gives 5 to 10 and never 11.
        return static_cast<float>(state_ % 10000u) / 10000.0f;
    }
    float between(float low, float high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

void bubbles(Canvas& canvas, const Theme& theme, Dice& dice) {
    const int count = 5 + static_cast<int>(dice.next() * 6.0f);
    for (int i = 0; i < count; ++i) {
        canvas.circle(dice.between(0.0f, 640.0f), dice.between(0.0f, 480.0f),
                      dice.between(20.0f, 110.0f), i % 2 == 0 ? kWhite : theme.accent,
                      dice.between(0.15f, 0.4f));
    }
}

void stripes(Canvas& canvas, const Theme& theme, Dice& dice) {
    // The slope is drawn once for the whole picture, which keeps the stripes parallel. At 0.8 a
    // stripe drops 512 pixels from the left edge to the right.
    const float slope = dice.between(-0.8f, 0.8f);
    const int count = 3 + static_cast<int>(dice.next() * 3.0f);
    for (int i = 0; i < count; ++i) {
        // Starts a little above and below the canvas are allowed, so stripes can also cut across
        // its corners.
        const float y = dice.between(-60.0f, 540.0f);
        canvas.band(0.0f, y, 640.0f, y + slope * 640.0f, dice.between(10.0f, 40.0f),
                    i % 2 == 0 ? theme.accent : kWhite, 0.3f);
    }
}

void tiles(Canvas& canvas, const Theme& theme, Dice& dice) {
    const int columns = 3 + static_cast<int>(dice.next() * 3.0f);
    const float size = 640.0f / static_cast<float>(columns);
    // Tiles are square, so the number of rows follows from the columns. Three columns give a size
    // of 213.3 and rows at 0, 213.3 and 426.7, the last cut off by the canvas edge.
    for (int row = 0; static_cast<float>(row) * size < 480.0f; ++row) {
        for (int column = 0; column < columns; ++column) {
            // Nearly half of the cells stay empty. The others lose 8 pixels on each side, which
            // leaves 16 between neighbours.
            if (dice.next() < 0.45f) {
                continue;
            }
            canvas.rounded_rect(static_cast<float>(column) * size + 8.0f,
                                static_cast<float>(row) * size + 8.0f, size - 16.0f, size - 16.0f,
                                size * 0.18f, dice.next() < 0.5f ? kWhite : theme.accent,
                                dice.between(0.15f, 0.35f));
        }
    }
}

void rings(Canvas& canvas, const Theme& theme, Dice& dice) {
    const float cx = dice.between(120.0f, 520.0f);
    const float cy = dice.between(100.0f, 380.0f);
    // Whole discs are laid over each other from large to small, so the tints add up towards the
    // centre. From 300 the radii run 300, 254 and so on down to 24. Stopping at 20 keeps the inner
    // disc's radius, 20 less, above zero.
    for (float radius = dice.between(260.0f, 340.0f); radius > 20.0f; radius -= 46.0f) {
        canvas.circle(cx, cy, radius, theme.accent, 0.18f);
        canvas.circle(cx, cy, radius - 20.0f, theme.dark, 0.18f);
    }
}

// A friendly character-like emblem in the middle, so the picture has a subject.
void emblem(Canvas& canvas, const Theme& theme, Dice& dice) {
    const float cx = dice.between(230.0f, 410.0f);
    const float cy = dice.between(180.0f, 290.0f);
    const float r = dice.between(70.0f, 105.0f);
    canvas.circle(cx + 8.0f, cy + 10.0f, r, kInk, 0.25f);  // shadow
    canvas.circle(cx, cy, r, theme.accent, 1.0f);
    const float mouth = dice.next();
    if (mouth < 0.4f) {  // a grin: an ink disc cut by the face colour
        // The second disc sits higher and is larger, so it hides all but the lower rim of the
        // first. With r = 100 the ink reaches 54 below the centre and the face colour 44, which
        // leaves a crescent 10 high.
        canvas.circle(cx, cy + r * 0.12f, r * 0.42f, kInk, 0.85f);
        canvas.circle(cx, cy - r * 0.02f, r * 0.46f, theme.accent, 1.0f);
    } else if (mouth < 0.7f) {  // surprised
        canvas.circle(cx, cy + r * 0.4f, r * 0.14f, kInk, 0.85f);
    } else {
        canvas.rounded_rect(cx - r * 0.4f, cy + r * 0.3f, r * 0.8f, r * 0.16f, r * 0.08f, kInk,
                            0.8f);
    }
    // The eyes come after the mouth, because the grin's face-coloured disc covers the place where
    // they go.
    const float eye = r * 0.16f;
    const float spread = r * dice.between(0.25f, 0.45f);
    canvas.circle(cx - spread, cy - r * 0.15f, eye, kInk, 0.9f);
    canvas.circle(cx + spread, cy - r * 0.15f, eye, kInk, 0.9f);
}

void corner_label(Canvas& canvas, const std::string& label, TTF_Font* font) {
    int w = 0;
    int h = 0;
    Canvas::measure(font, label, &w, &h);
    // The margins of 28 and 20 belong to the text; the plate behind it reaches 10 and 4 further. A
    // text of 100 by 20 on 640 by 480 starts at (512, 440), on a plate from (502, 436) to (622,
    // 464).
    const float x = static_cast<float>(canvas.width() - w - 28);
    const float y = static_cast<float>(canvas.height() - h - 20);
    canvas.rounded_rect(x - 10.0f, y - 4.0f, static_cast<float>(w) + 20.0f,
                        static_cast<float>(h) + 8.0f, static_cast<float>(h) * 0.5f, kInk, 0.45f);
    canvas.text(font, label, static_cast<int>(x), static_cast<int>(y), kWhite);
}

}  // namespace

void Placeholders::question(Canvas& canvas, int theme_number, unsigned seed,
                            const std::string& label, TTF_Font* label_font) {
    // Theme numbers run from 1 to 12; at() throws std::out_of_range for others, as 0 turns into a
    // huge index.
    const Theme& theme = kThemes.at(static_cast<std::size_t>(theme_number - 1));
    Dice dice(seed);
    const float shift = dice.between(-0.15f, 0.15f);  // each picture a little lighter or darker
    // Only one end of the gradient moves: a shift of 0.1 takes the light colour a tenth of the way
    // to white, and -0.1 takes the dark one a tenth of the way to ink.
    canvas.gradient(theme.light.mix(kWhite, std::max(shift, 0.0f)),
                    theme.dark.mix(kInk, std::max(-shift, 0.0f)));
    switch (seed % 4) {
        case 0:
            bubbles(canvas, theme, dice);
            break;
        case 1:
            stripes(canvas, theme, dice);
            break;
        case 2:
            tiles(canvas, theme, dice);
            break;
        default:
            rings(canvas, theme, dice);
            break;
    }
    emblem(canvas, theme, dice);
    corner_label(canvas, label, label_font);
}

void Placeholders::logo(Canvas& canvas, TTF_Font* tile_font) {
    canvas.gradient(rgb(0x7b5cff), rgb(0xff5c9d));
    // A fixed seed, so the bubbles do not change from one run to the next.
    Dice dice(7);
    for (int i = 0; i < 14; ++i) {
        canvas.circle(dice.between(0.0f, 640.0f), dice.between(0.0f, 480.0f),
                      dice.between(10.0f, 60.0f), kWhite, 0.12f);
    }
    const std::array<std::string, 2> rows{"TOON", "TILES"};
    const float tile = 92.0f;
    const float gap = 12.0f;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto letters = static_cast<float>(rows[row].size());
        // Centres the row, with one gap fewer than letters. TOON takes 4 * 92 + 3 * 12 = 404 and
        // starts at 118; TILES takes 508 and starts at 66.
        const float left = (640.0f - letters * tile - (letters - 1.0f) * gap) / 2.0f;
        // The extra 10 leaves room for the zig-zag: the first row's lowest tile ends at 228 and
        // its shadow at 235, while the second row's highest tile starts at 238.
        const float top = 130.0f + static_cast<float>(row) * (tile + gap + 10.0f);
        for (std::size_t k = 0; k < rows[row].size(); ++k) {
            const float x = left + static_cast<float>(k) * (tile + gap);
            const float y = top + ((k % 2 == 0) ? -6.0f : 6.0f);  // a playful zig-zag
            canvas.rounded_rect(x + 5.0f, y + 7.0f, tile, tile, 16.0f, kInk, 0.3f);
            canvas.rounded_rect(x, y, tile, tile, 16.0f, rgb(0xfff4dc), 1.0f);
            const std::string letter(1, rows[row][k]);
            int w = 0;
            int h = 0;
            Canvas::measure(tile_font, letter, &w, &h);
            // Each letter is centred by its own measured size, so narrow and wide letters both sit
            // in the middle of their tile.
            canvas.text(tile_font, letter, static_cast<int>(x + (tile - static_cast<float>(w)) / 2),
                        static_cast<int>(y + (tile - static_cast<float>(h)) / 2),
                        row == 0 ? rgb(0x7b3cff) : rgb(0xe8336f));
        }
    }
}

}  // namespace artgen
