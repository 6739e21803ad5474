#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/AgedTextures.hpp"
#include "engine/render/PanelLook.hpp"

namespace tt {

// One texture per panel look, made the first time a panel of that size and style is drawn, so
// that a panel costs one copy a frame. Looks unused for a while are dropped, and the whole set is
// kept under a byte bound, so that a scale tween passing through many sizes leaves nothing behind.
class PanelCache {
public:
    explicit PanelCache(SDL_Renderer* sdl) : sdl_(sdl) {}

    // The texture of `look`; null when it cannot be made. `build`, when given, is set to the
    // number of the texture's making, never given to another one.
    SDL_Texture* get(const PanelLook& look, std::uint64_t* build = nullptr);
    // Once a frame: ages the looks and drops those not drawn for a while.
    void end_frame() { textures_.end_frame(); }

    // Drops every texture.
    void clear() { textures_.clear(); }

    std::size_t builds() const { return textures_.kept(); }
    std::size_t bytes() const { return textures_.bytes(); }
    std::size_t size() const { return textures_.size(); }

private:
    SDL_Renderer* sdl_;
    // Textures of panel looks: a few screens' worth at the largest window.
    AgedTextures<PanelLook, PanelLookHash> textures_{48u << 20};
};

}  // namespace tt
