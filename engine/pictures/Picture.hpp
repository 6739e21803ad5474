#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>

struct SDL_Surface;

namespace tt {

// A decoded picture in memory (32 bits a pixel, with alpha). Pictures are shared: a catalogue slot,
// an image element and the renderer's texture cache all point at the same one.
class Picture {
public:
    // Takes ownership of the surface.
    explicit Picture(SDL_Surface* surface, std::string name = {});
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // Decodes PNG or JPEG bytes; gives no picture (and the reason in *why) when they are not one.
    static std::shared_ptr<Picture> decode(std::span<const std::byte> bytes, std::string name,
                                           std::string* why = nullptr);
    // A picture of the pixels a decoder gave (taking the surface): shrunk to the box of the
    // thread's DecodeFit, if any, and converted to the renderers' format.
    static std::shared_ptr<Picture> loaded_pixels(SDL_Surface* loaded, std::string name,
                                                  std::string* why = nullptr);
    // A picture of one colour, for placeholders and tests.
    static std::shared_ptr<Picture> solid(int width, int height, unsigned rgba, std::string name);
    // A picture drawn by `pixel(x, y)`, which gives each pixel as 0xRRGGBBAA (small generated art).
    static std::shared_ptr<Picture> generated(int width, int height,
                                              const std::function<unsigned(int x, int y)>& pixel,
                                              std::string name);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    SDL_Surface* surface() const { return surface_; }
    // Every pixel fully opaque: drawn without blending, which the software renderer does far
    // faster.
    bool opaque() const { return opaque_; }

private:
    SDL_Surface* surface_;
    int width_;
    int height_;
    bool opaque_;
    std::string name_;
};

using PictureRef = std::shared_ptr<const Picture>;

}  // namespace tt
