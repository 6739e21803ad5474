#include "engine/render/PictureCache.hpp"

namespace tt {

SDL_Texture* PictureCache::get(const PictureRef& picture) {
    auto [it, inserted] = entries_.try_emplace(picture.get());
    Entry& entry = it->second;
    // A new picture may sit at a freed one's address: compare owners, not addresses.
    const bool same = !entry.picture.owner_before(picture) && !picture.owner_before(entry.picture);
    if (inserted || !same) {
        entry.picture = picture;
        entry.texture.reset(picture->surface() != nullptr
                                ? SDL_CreateTextureFromSurface(sdl_, picture->surface())
                                : nullptr);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        }
    }
    return entry.texture.get();
}

void PictureCache::drop_dead() {
    std::erase_if(entries_, [](const auto& item) { return item.second.picture.expired(); });
}

}  // namespace tt
