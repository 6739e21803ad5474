/*
 * Keeps one texture per picture, found by the picture's address and confirmed by its owner. When
 * the address matches but the owner differs, get() uploads again into the same entry under a new
 * serial. Entries hold pictures weakly, so the cache keeps none alive and drop_dead() can tell
 * which are gone.
 */
#include "engine/render/PictureCache.hpp"

namespace tt {

namespace {
// A new picture may sit at a freed one's address: compare owners, not addresses.
bool same_owner(const std::weak_ptr<const Picture>& a, const PictureRef& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

bool PictureCache::has(const PictureRef& picture) const {
    const auto it = entries_.find(picture.get());
    return it != entries_.end() && same_owner(it->second.picture, picture);
}

UploadedPicture PictureCache::get(const PictureRef& picture) {
    auto [it, inserted] = entries_.try_emplace(picture.get());
    Entry& entry = it->second;
    if (inserted || !same_owner(entry.picture, picture)) {
        entry.picture = picture;
        entry.serial = ++uploads_;
        // A failed upload stays as an entry with a null texture, so it is not tried again on each
        // draw.
        entry.texture.reset(picture->surface() != nullptr
                                ? SDL_CreateTextureFromSurface(sdl_, picture->surface())
                                : nullptr);
        if (entry.texture) {
            SDL_SetTextureBlendMode(entry.texture.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture.get(), SDL_ScaleModeLinear);
        }
    }
    return {entry.texture.get(), entry.serial};
}

void PictureCache::drop_dead() {
    std::erase_if(entries_, [](const auto& item) { return item.second.picture.expired(); });
}

}  // namespace tt
