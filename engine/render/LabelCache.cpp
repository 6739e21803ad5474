#include "engine/render/LabelCache.hpp"

#include "engine/Object.hpp"

namespace tt {

namespace {
bool same_owner(const std::weak_ptr<int>& a, const std::shared_ptr<int>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

int wrapped_align(Align align) {
    switch (align) {
        case Align::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case Align::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
        case Align::Center:
            break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}
}  // namespace

const LabelTexture* LabelCache::get(const void* label, const Object& owner, const LabelKey& key) {
    auto [it, inserted] = entries_.try_emplace(label);
    Entry& entry = it->second;
    if (inserted || !matches(entry, owner, key)) {
        // A new component may sit at a freed one's address: the liveness token tells them apart.
        entry.alive = owner.liveness();
        entry.text.assign(key.text);
        entry.pixel_size = key.pixel_size;
        entry.wrap_width = key.wrap_width;
        entry.align = key.align;
        build(entry);
    }
    return entry.view.texture != nullptr ? &entry.view : nullptr;
}

bool LabelCache::matches(const Entry& entry, const Object& owner, const LabelKey& key) const {
    return entry.text == key.text && entry.pixel_size == key.pixel_size &&
           entry.wrap_width == key.wrap_width && entry.align == key.align &&
           same_owner(entry.alive, owner.liveness());
}

void LabelCache::build(Entry& entry) {
    entry.owned.reset();
    entry.view = {};
    TTF_Font* font = fonts_.at(entry.pixel_size);
    if (font == nullptr || entry.text.empty()) {
        return;
    }
    const SDL_Color white{255, 255, 255, 255};
    const bool multi_line = entry.wrap_width > 0 || entry.text.find('\n') != std::string::npos;
    SdlPtr<SDL_Surface> surface;
    if (multi_line) {
        TTF_SetFontWrappedAlign(font, wrapped_align(entry.align));
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), white,
                                                     static_cast<Uint32>(entry.wrap_width)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, entry.text.c_str(), white));
    }
    if (!surface) {
        return;
    }
    entry.owned.reset(SDL_CreateTextureFromSurface(sdl_, surface.get()));
    if (!entry.owned) {
        return;
    }
    SDL_SetTextureBlendMode(entry.owned.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(entry.owned.get(), SDL_ScaleModeLinear);
    entry.view = {entry.owned.get(), surface->w, surface->h};
    ++builds_;
}

void LabelCache::drop_dead() {
    std::erase_if(entries_, [](const auto& item) { return item.second.alive.expired(); });
}

}  // namespace tt
