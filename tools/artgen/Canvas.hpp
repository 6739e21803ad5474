#pragma once

#include <filesystem>
#include <string>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace artgen {

struct Colour {
    float r, g, b;  // 0..1

    Colour mix(Colour other, float t) const {
        return {r + (other.r - r) * t, g + (other.g - g) * t, b + (other.b - b) * t};
    }
};

// A picture being drawn: an RGBA surface with the few shapes the placeholders are made of.
// Shapes are blended with the given opacity, so overlapping shapes stay readable.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }

    // A diagonal gradient from `top_left` to `bottom_right`.
    void gradient(Colour top_left, Colour bottom_right);
    void circle(float cx, float cy, float radius, Colour colour, float opacity);
    void rounded_rect(float x, float y, float w, float h, float radius, Colour colour,
                      float opacity);
    // A band of the given width around the line through (x0, y0) and (x1, y1).
    void band(float x0, float y0, float x1, float y1, float half_width, Colour colour,
              float opacity);
    // Text with its top left corner at (x, y); returns the text's width, or -1 if the font
    // cannot render it.
    int text(TTF_Font* font, const std::string& utf8, int x, int y, Colour colour);
    // Size of the text in pixels, without drawing it.
    static void measure(TTF_Font* font, const std::string& utf8, int* w, int* h);

    bool save_png(const std::filesystem::path& file, std::string* why) const;

private:
    void blend(int x, int y, Colour colour, float opacity);

    int width_;
    int height_;
    SDL_Surface* surface_;
};

}  // namespace artgen
