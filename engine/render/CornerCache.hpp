#pragma once

#include <SDL.h>

#include <map>
#include <utility>

#include "engine/render/SdlPtr.hpp"

namespace tt {

// White discs and rings with soft (anti-aliased) edges, one texture per radius and border
// width in output pixels. Rounded panels take their four corners from the disc's quarters.
class CornerCache {
public:
    explicit CornerCache(SDL_Renderer* sdl) : sdl_(sdl) {}

    // A disc (width 0) or ring of diameter 2 * radius; null when it cannot be made.
    SDL_Texture* get(int radius, int width);

private:
    SDL_Renderer* sdl_;
    std::map<std::pair<int, int>, SdlPtr<SDL_Texture>> textures_;
};

}  // namespace tt
