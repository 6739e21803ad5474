/*
 * Finds a panel's texture by its look, or rasterizes the look and uploads it on the first request,
 * keeping the result for later ones.
 */
#include "engine/render/PanelCache.hpp"

namespace tt {

SDL_Texture* PanelCache::get(const PanelLook& look, std::uint64_t* build) {
    const auto* kept = textures_.find(look);
    if (kept == nullptr) {
        const std::size_t bytes = static_cast<std::size_t>(look.width) * look.height * 4;
        // Room is made before the new texture exists, at four bytes a pixel: 200 x 100 counts as
        // 80000.
        textures_.make_room(bytes);
        SdlPtr<SDL_Surface> surface(look.rasterize());
        if (!surface) {
            return nullptr;
        }
        SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(sdl_, surface.get()));
        if (!texture) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
        kept = &textures_.keep(look, std::move(texture), bytes);
    }
    if (build != nullptr) {
        *build = kept->number;
    }
    return kept->texture.get();
}

}  // namespace tt
