/*
 * Composes a backdrop's pixels and a tinted panel into one opaque texture, once, and returns that
 * texture on later asks. A lookup goes by key first; on a miss, room is made under the byte bound
 * before anything is drawn, and the finished texture passes to the aged store. Drawing borrows the
 * renderer's target, so it must be handed back before the caller goes on.
 */
#include "engine/render/FlattenedPanels.hpp"

namespace tt {

namespace {
std::size_t pack(Color c) {
    return (std::size_t{c.r} << 24) | (std::size_t{c.g} << 16) | (std::size_t{c.b} << 8) | c.a;
}

// Tint, alpha and blend mode stay on a texture after a copy, so all three are set each time.
void copy(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Rect& from, const SDL_Rect& to,
          Color tint, SDL_BlendMode blend) {
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderCopy(sdl, texture, &from, &to);
}
}  // namespace

std::size_t FlattenedPanels::KeyHash::operator()(const Key& key) const {
    std::size_t h = PanelLookHash{}(key.look);
    // The serial is doubled to leave its lowest bit for the kind of backdrop: serial 5 gives 10
    // for a picture and 11 for a panel.
    for (std::size_t part :
         {pack(key.tint), static_cast<std::size_t>(key.backdrop) * 2 + key.panel_backdrop,
          static_cast<std::size_t>(key.x), static_cast<std::size_t>(key.y)}) {
        h = h * 1000003u ^ part;
    }
    return h;
}

SDL_Texture* FlattenedPanels::get(const Backdrop& backdrop, const SDL_Rect& box,
                                  const PanelLook& look, SDL_Texture* panel, Color tint, int edge,
                                  bool banded, bool flat) {
    // The place is relative to the backdrop, so a panel and backdrop that move together keep their
    // texture.
    const Key key{look,
                  tint,
                  backdrop.serial,
                  backdrop.panel,
                  box.x - backdrop.box.x,
                  box.y - backdrop.box.y};
    if (const auto* kept = textures_.find(key)) {
        return kept->texture.get();
    }
    const std::size_t bytes = static_cast<std::size_t>(box.w) * static_cast<std::size_t>(box.h) * 4;
    // Null also comes back when textures already drawn this frame leave too little room; those are
    // not dropped to make space.
    if (!textures_.make_room(bytes)) {
        return nullptr;
    }
    SdlPtr<SDL_Texture> texture = make(backdrop, box, panel, tint, edge, banded, flat);
    if (!texture) {
        return nullptr;
    }
    return textures_.keep(key, std::move(texture), bytes).texture.get();
}

SdlPtr<SDL_Texture> FlattenedPanels::make(const Backdrop& backdrop, const SDL_Rect& box,
                                          SDL_Texture* panel, Color tint, int edge, bool banded,
                                          bool flat) const {
    SdlPtr<SDL_Texture> texture(
        SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, box.w, box.h));
    if (!texture) {
        return nullptr;
    }
    SDL_Texture* screen = SDL_GetRenderTarget(sdl_);
    if (SDL_SetRenderTarget(sdl_, texture.get()) != 0) {
        return nullptr;
    }
    // The same copies as the panel's drawing on the backdrop, in the texture's own pixels.
    constexpr Color white{255, 255, 255, 255};
    const SDL_Rect whole{0, 0, box.w, box.h};
    // The first copy overwrites without blending, as a new texture's contents are undefined.
    copy(sdl_, backdrop.texture, {box.x - backdrop.box.x, box.y - backdrop.box.y, box.w, box.h},
         whole, white, SDL_BLENDMODE_NONE);
    if (banded) {
        const SDL_Rect top{0, 0, box.w, edge}, bottom{0, box.h - edge, box.w, edge};
        // With a height of 100 and an edge of 12, the middle starts at row 12 and is 76 high, and
        // the bottom starts at row 88.
        const SDL_Rect middle{0, edge, box.w, box.h - 2 * edge};
        copy(sdl_, panel, top, top, tint, SDL_BLENDMODE_BLEND);
        // A fill matches the copy only where the panel's middle is opaque white, since tinting
        // such pixels yields the tint itself.
        if (flat) {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(sdl_, tint.r, tint.g, tint.b, tint.a);
            SDL_RenderFillRect(sdl_, &middle);
        } else {
            copy(sdl_, panel, middle, middle, tint, SDL_BLENDMODE_BLEND);
        }
        copy(sdl_, panel, bottom, bottom, tint, SDL_BLENDMODE_BLEND);
    } else {
        copy(sdl_, panel, whole, whole, tint, SDL_BLENDMODE_BLEND);
    }
    // The saved target may be null, which SDL takes as the window itself.
    SDL_SetRenderTarget(sdl_, screen);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    return texture;
}

}  // namespace tt
