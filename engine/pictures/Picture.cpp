/*
 * Turns encoded bytes, a single colour or a pixel function into a Picture that owns its SDL
 * surface. Encoded bytes go from decode() to loaded_pixels(), which shrinks them to the thread's
 * DecodeFit box and then converts them to ARGB8888; solid() and generated() fill an RGBA32 surface
 * directly and skip both steps. Each way ends in the constructor, which scans the pixels once for
 * opacity so that opaque() costs nothing later.
 */
#include "engine/pictures/Picture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/pictures/PictureFit.hpp"

namespace tt {

namespace {
bool all_opaque(SDL_Surface* surface) {
    if (surface == nullptr || surface->format->BytesPerPixel != 4) {
        return false;
    }
    // A format without an alpha mask has no transparency to look for, so the scan is skipped.
    if (surface->format->Amask == 0) {
        return true;
    }
    for (int y = 0; y < surface->h; ++y) {
        // Rows are found through pitch, not width, since SDL may pad them.
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            // One pixel short of full alpha settles the answer, so a picture with a clear corner
            // stops the scan early.
            if ((row[x] & surface->format->Amask) != surface->format->Amask) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace

Picture::Picture(SDL_Surface* surface, std::string name)
    : surface_(surface),
      width_(surface != nullptr ? surface->w : 0),
      height_(surface != nullptr ? surface->h : 0),
      opaque_(all_opaque(surface)),
      name_(std::move(name)) {}

Picture::~Picture() {
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
}

std::shared_ptr<Picture> Picture::decode(std::span<const std::byte> bytes, std::string name,
                                         std::string* why) {
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr) {
        if (why)
            *why = SDL_GetError();
        return nullptr;
    }
    // The 1 makes SDL_image close the stream, whether or not the decode succeeds, so neither path
    // below frees it.
    SDL_Surface* loaded = IMG_Load_RW(stream, 1);
    if (loaded == nullptr) {
        if (why)
            *why = std::string("not a picture (") + IMG_GetError() + ")";
        return nullptr;
    }
    return loaded_pixels(loaded, std::move(name), why);
}

std::shared_ptr<Picture> Picture::loaded_pixels(SDL_Surface* loaded, std::string name,
                                                std::string* why) {
    // This function owns `loaded` from here on and frees it on every path. A null from
    // shrink_to_fit() means that the surface fits already or could not be shrunk, and the
    // full-size pixels go on to the conversion.
    int box_w = 0, box_h = 0;
    if (DecodeFit::box(&box_w, &box_h)) {
        if (SDL_Surface* smaller = shrink_to_fit(loaded, box_w, box_h)) {
            SDL_FreeSurface(loaded);
            loaded = smaller;
        }
    }
    // Converted straight into the renderers' own pixel format, so that making its texture on the
    // main thread is a plain copy.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        if (why)
            *why = SDL_GetError();
        return nullptr;
    }
    return std::make_shared<Picture>(argb, std::move(name));
}

std::shared_ptr<Picture> Picture::solid(int width, int height, unsigned rgba, std::string name) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    // The colour is 0xRRGGBBAA: 0xFF8000FF gives red 255, green 128, blue 0 and alpha 255. The
    // fill writes alpha as given, without blending.
    SDL_FillRect(
        surface, nullptr,
        SDL_MapRGBA(surface->format, static_cast<Uint8>(rgba >> 24), static_cast<Uint8>(rgba >> 16),
                    static_cast<Uint8>(rgba >> 8), static_cast<Uint8>(rgba)));
    return std::make_shared<Picture>(surface, std::move(name));
}

std::shared_ptr<Picture> Picture::generated(int width, int height,
                                            const std::function<unsigned(int x, int y)>& pixel,
                                            std::string name) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            // Called once for each pixel, left to right and top to bottom, so a function that
            // keeps state between calls sees that order.
            const unsigned rgba = pixel(x, y);
            Uint8* out = row + x * 4;  // RGBA32 is byte order R, G, B, A on every machine
            out[0] = static_cast<Uint8>(rgba >> 24);
            out[1] = static_cast<Uint8>(rgba >> 16);
            out[2] = static_cast<Uint8>(rgba >> 8);
            out[3] = static_cast<Uint8>(rgba);
        }
    }
    return std::make_shared<Picture>(surface, std::move(name));
}

}  // namespace tt
