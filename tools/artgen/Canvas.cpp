/*
 * Draws antialiased shapes and text into one 32-bit RGBA surface that the canvas owns, and saves
 * it as a PNG. The shapes compute a coverage from 0 to 1 for each pixel and pass it, times the
 * opacity, to blend(), which clips to the canvas and mixes the colour in. Text goes through SDL's
 * blit instead and has its alpha repaired afterwards. A pixel becomes opaque once something is
 * blended onto it, so a full gradient() comes first when the whole picture must be opaque.
 */
#include "tools/artgen/Canvas.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace artgen {

namespace {

// Adding 0.5 before the cut rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives
// 255.5, cut to 255.
std::uint8_t channel(float value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {}

Canvas::~Canvas() {
    SDL_FreeSurface(surface_);
}

// Points outside the canvas are dropped here, so the shapes may reach over its edges without
// clipping themselves. White at opacity 0.25 over black gives 64 in each colour channel.
void Canvas::blend(int x, int y, Colour colour, float opacity) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || opacity <= 0.0f) {
        return;
    }
    // Rows are found by the surface's pitch in bytes, which may be more than width * 4.
    auto* pixel = static_cast<std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    const float keep = 1.0f - std::min(opacity, 1.0f);
    pixel[0] = channel(pixel[0] / 255.0f * keep + colour.r * (1.0f - keep));
    pixel[1] = channel(pixel[1] / 255.0f * keep + colour.g * (1.0f - keep));
    pixel[2] = channel(pixel[2] / 255.0f * keep + colour.b * (1.0f - keep));
    pixel[3] = 255;
}

void Canvas::gradient(Colour top_left, Colour bottom_right) {
    // The far corner stops just short of the second colour: at 640 by 480 its share is 1118 /
    // 1120.
    const float span = static_cast<float>(width_ + height_);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            blend(x, y, top_left.mix(bottom_right, static_cast<float>(x + y) / span), 1.0f);
        }
    }
}

void Canvas::circle(float cx, float cy, float radius, Colour colour, float opacity) {
    // The box is a pixel wider than the radius on each side, to take in the soft rim.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1.0f));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1.0f));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1.0f));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1.0f));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float distance =
                std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            // With a radius of 10, a pixel 9.5 away is fully covered, one at 10 half and one at
            // 10.5 not at all.
            const float edge = std::clamp(radius - distance + 0.5f, 0.0f, 1.0f);  // smooth rim
            blend(x, y, colour, opacity * edge);
        }
    }
}

void Canvas::rounded_rect(float x, float y, float w, float h, float radius, Colour colour,
                          float opacity) {
    for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py) {
        for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
            const float fx = static_cast<float>(px) + 0.5f;
            const float fy = static_cast<float>(py) + 0.5f;
            // dx and dy tell how far the pixel's centre lies beyond the inner rectangle that holds
            // the corner centres, and are 0 within it. Along a straight side only one of them
            // counts; in a corner both do, which rounds it. With a radius of 16 the corner pixel
            // has 15.5 in both, a distance of 21.9, and stays empty.
            const float dx = std::max({x + radius - fx, 0.0f, fx - (x + w - radius)});
            const float dy = std::max({y + radius - fy, 0.0f, fy - (y + h - radius)});
            const float edge = std::clamp(radius - std::hypot(dx, dy) + 0.5f, 0.0f, 1.0f);
            blend(px, py, colour, opacity * edge);
        }
    }
}

void Canvas::band(float x0, float y0, float x1, float y1, float half_width, Colour colour,
                  float opacity) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float length = std::hypot(dx, dy);
    // Two equal points give no direction, and the length is a divisor below.
    if (length <= 0.0f) {
        return;
    }
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            // The cross product over the length is the distance to the endless line, so the band
            // runs on past both points to the canvas edges. A half_width of 10 makes it about 20
            // pixels thick.
            const float distance =
                std::abs((static_cast<float>(x) - x0) * dy - (static_cast<float>(y) - y0) * dx) /
                length;
            blend(x, y, colour, opacity * std::clamp(half_width - distance + 0.5f, 0.0f, 1.0f));
        }
    }
}

int Canvas::text(TTF_Font* font, const std::string& utf8, int x, int y, Colour colour) {
    const SDL_Color sdl_colour{channel(colour.r), channel(colour.g), channel(colour.b), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), sdl_colour);
    if (rendered == nullptr) {
        return -1;
    }
    SDL_Rect target{x, y, rendered->w, rendered->h};
    SDL_SetSurfaceBlendMode(rendered, SDL_BLENDMODE_BLEND);
    // SDL writes the clipped rectangle back into target, so the loops below visit only what was
    // drawn on.
    SDL_BlitSurface(rendered, nullptr, surface_, &target);
    // The canvas stays opaque, as blend() keeps it: SDL's blending leaves 254 where the letters'
    // edges were, and a picture with one pixel short of opaque is drawn blended by the game.
    for (int row = std::max(target.y, 0); row < std::min(target.y + target.h, height_); ++row) {
        auto* pixels = static_cast<std::uint8_t*>(surface_->pixels) + row * surface_->pitch;
        for (int column = std::max(target.x, 0); column < std::min(target.x + target.w, width_);
             ++column) {
            pixels[column * 4 + 3] = 255;
        }
    }
    const int width = rendered->w;
    SDL_FreeSurface(rendered);
    return width;
}

// A failed measurement gives 0 by 0, so callers can lay out without a check of their own.
void Canvas::measure(TTF_Font* font, const std::string& utf8, int* w, int* h) {
    if (TTF_SizeUTF8(font, utf8.c_str(), w, h) != 0) {
        *w = 0;
        *h = 0;
    }
}

bool Canvas::save_png(const std::filesystem::path& file, std::string* why) const {
    std::error_code error;
    // The error is left unread: a bare file name has an empty parent, and a folder that really
    // cannot be made shows up as a failed save below.
    std::filesystem::create_directories(file.parent_path(), error);
    if (IMG_SavePNG(surface_, file.string().c_str()) != 0) {
        *why = IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace artgen
