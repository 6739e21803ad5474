/*
 * Shrinks large surfaces to a box and keeps the box that applies to the current thread.
 * shrink_to_fit() works out the final size, halves the surface while it is at least twice that
 * size both ways, then finishes with a linear stretch, or a plain copy when halving landed
 * exactly. DecodeFit objects form a stack through outer_, with innermost as its top, so they must
 * end in the reverse order of their making, as scoped locals do.
 */
#include "engine/pictures/PictureFit.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/SdlPtr.hpp"

namespace tt {

namespace {

thread_local const DecodeFit* innermost = nullptr;

// A surface of half the size (rounded down) in the same format, each pixel the mean of the four
// it covers.
SDL_Surface* halved(SDL_Surface* from) {
    // An odd last column or row is left out: 5 x 4 becomes 2 x 2.
    const int w = from->w / 2, h = from->h / 2;
    const int bytes = from->format->BytesPerPixel;
    SDL_Surface* to =
        SDL_CreateRGBSurfaceWithFormat(0, w, h, from->format->BitsPerPixel, from->format->format);
    if (to == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < h; ++y) {
        const auto* upper = static_cast<const std::uint8_t*>(from->pixels) + 2 * y * from->pitch;
        const std::uint8_t* lower = upper + from->pitch;
        auto* out = static_cast<std::uint8_t*>(to->pixels) + y * to->pitch;
        for (int x = 0; x < w; ++x) {
            for (int channel = 0; channel < bytes; ++channel) {
                const int left = 2 * bytes * x + channel, right = left + bytes;
                // Averaging byte by byte works for whatever order the channels have. The added 2
                // rounds to the nearest: 1, 2, 2, 2 give 9 / 4 = 2, where 7 / 4 would give 1.
                out[bytes * x + channel] = static_cast<std::uint8_t>(
                    (upper[left] + upper[right] + lower[left] + lower[right] + 2) / 4);
            }
        }
    }
    return to;
}

}  // namespace

SDL_Surface* shrink_to_fit(SDL_Surface* surface, int width, int height) {
    const int bytes = surface != nullptr ? surface->format->BytesPerPixel : 0;
    if ((bytes != 3 && bytes != 4) || width <= 0 || height <= 0 ||
        (surface->w <= width && surface->h <= height)) {
        return nullptr;
    }
    // The tighter side decides: 3000 x 2000 into 800 x 600 takes 0.267, not 0.3, and gives 800 x
    // 533. One halving makes it 1500 x 1000, and the linear step does the rest.
    const double scale =
        std::min(static_cast<double>(width) / surface->w, static_cast<double>(height) / surface->h);
    // At least 1, since a very thin picture would round to nothing: 5000 x 2 into 100 x 100 gives
    // a height of 0.04.
    const int fit_w = std::max(static_cast<int>(std::lround(surface->w * scale)), 1);
    const int fit_h = std::max(static_cast<int>(std::lround(surface->h * scale)), 1);
    SdlPtr<SDL_Surface> step;  // the latest halving, when there was one
    SDL_Surface* source = surface;
    while (source->w >= 2 * fit_w && source->h >= 2 * fit_h) {
        // halved() has finished reading `source` before reset() lets go of the surface it may
        // point to.
        step.reset(halved(source));
        if (!step) {
            return nullptr;
        }
        source = step.get();
    }
    if (bytes == 3) {
        // The linear step takes 32-bit pixels; the picture is small by now.
        step.reset(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!step) {
            return nullptr;
        }
        source = step.get();
    }
    // Made in the source's own format because the linear stretch needs both surfaces to match.
    SDL_Surface* fitted =
        SDL_CreateRGBSurfaceWithFormat(0, fit_w, fit_h, 32, source->format->format);
    if (fitted == nullptr) {
        return nullptr;
    }
    if (source->w == fit_w && source->h == fit_h) {
        SDL_BlendMode mode;
        SDL_GetSurfaceBlendMode(source, &mode);
        // Blending would mix the pixels with the empty target; without it colour and alpha are
        // copied as they are.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(source, nullptr, fitted, nullptr);
        SDL_SetSurfaceBlendMode(source, mode);
    } else if (SDL_SoftStretchLinear(source, nullptr, fitted, nullptr) != 0) {
        SDL_FreeSurface(fitted);
        return nullptr;
    }
    return fitted;
}

DecodeFit::DecodeFit(int width, int height) : width_(width), height_(height), outer_(innermost) {
    innermost = this;
}

DecodeFit::~DecodeFit() {
    innermost = outer_;
}

bool DecodeFit::box(int* width, int* height) {
    if (innermost == nullptr) {
        return false;
    }
    *width = innermost->width_;
    *height = innermost->height_;
    return true;
}

}  // namespace tt
