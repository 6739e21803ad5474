#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace tt {

// Frees whichever SDL or SDL_ttf object it is given, so that every handle the renderer holds
// is released exactly once, in reverse order of creation, by its owner's destructor.
struct SdlDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

template <class T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

}  // namespace tt
