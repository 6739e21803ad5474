/*
 * Turns label text into textures through two maps: one remembers what each label or shadow drew
 * last, the other holds the textures by content for labels to share. A draw compares its key with
 * the label's entry, and goes to the shared map only when something differs or a tinted label has
 * settled on a colour. Rasterising happens there, on a miss. Both maps hold shared pointers, and
 * the use count later tells which textures are idle.
 */
#include "engine/render/LabelCache.hpp"

#include "engine/core/Object.hpp"

namespace tt {

namespace {
constexpr Color white{255, 255, 255, 255};

// Compares the control blocks, which works even after the token has expired. The weak pointer
// keeps its block allocated, so a new token cannot be mistaken for the old one.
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

LabelTexture LabelCache::get(const void* label, bool shadow, const Object& owner,
                             const LabelKey& key) {
    auto [it, inserted] = entries_.try_emplace(Slot{label, shadow});
    Entry& entry = it->second;
    const bool same = !inserted && same_texture(entry, owner, key);
    if (!same) {
        // A new component may sit at a freed one's address: the liveness token tells them apart.
        entry.alive = owner.liveness();
        // The key only views its text, so the entry keeps a copy to compare with on the next draw.
        entry.text.assign(key.text);
        entry.pixel_size = key.pixel_size;
        entry.wrap_width = key.wrap_width;
        entry.align = key.align;
    }
    if (!same || entry.color != key.color) {
        // A label that has just changed colour, and may go on changing, is drawn tinted.
        entry.tinted = same;
        // Drawn red, then blue, then blue again, a label uses its red texture, the white one
        // tinted blue, and then a blue one.
        entry.color = key.color;
        entry.shared = texture_for(entry, entry.tinted ? white : key.color);
    } else if (entry.tinted) {
        entry.tinted = false;
        entry.shared = texture_for(entry, key.color);
    }
    if (!entry.shared || entry.shared->view.texture == nullptr) {
        return {};
    }
    LabelTexture drawn = entry.shared->view;
    drawn.tint = entry.tinted ? key.color : white;
    return drawn;
}

bool LabelCache::same_texture(const Entry& entry, const Object& owner, const LabelKey& key) const {
    return entry.text == key.text && entry.pixel_size == key.pixel_size &&
           entry.wrap_width == key.wrap_width && entry.align == key.align &&
           same_owner(entry.alive, owner.liveness());
}

std::shared_ptr<const LabelCache::Shared> LabelCache::texture_for(const Entry& entry, Color color) {
    // The text goes last, so that spaces or digits in it cannot be confused with the fields before
    // it.
    std::string name = std::to_string(entry.pixel_size) + ' ' + std::to_string(entry.wrap_width) +
                       ' ' + std::to_string(static_cast<int>(entry.align)) + ' ' +
                       std::to_string(color.r) + ',' + std::to_string(color.g) + ',' +
                       std::to_string(color.b) + ',' + std::to_string(color.a) + ' ' + entry.text;
    std::shared_ptr<const Shared>& shared = textures_[std::move(name)];
    // A failed build still gives a non-null object with no texture inside, so the failure is
    // remembered and not retried at each draw.
    if (!shared) {
        shared = build(entry, color);
    }
    return shared;
}

std::shared_ptr<const LabelCache::Shared> LabelCache::build(const Entry& entry, Color color) {
    auto shared = std::make_shared<Shared>();
    TTF_Font* font = fonts_.at(entry.pixel_size);
    if (font == nullptr || entry.text.empty()) {
        return shared;
    }
    const SDL_Color ink{color.r, color.g, color.b, color.a};
    // The plain call does not break lines, so a newline alone is enough to need the wrapped one,
    // where width 0 breaks at newlines only.
    const bool multi_line = entry.wrap_width > 0 || entry.text.find('\n') != std::string::npos;
    SdlPtr<SDL_Surface> surface;
    if (multi_line) {
        // The alignment is a setting of the font, which labels of this size share, so it is set
        // before each wrapped text.
        TTF_SetFontWrappedAlign(font, wrapped_align(entry.align));
        surface.reset(TTF_RenderUTF8_Blended_Wrapped(font, entry.text.c_str(), ink,
                                                     static_cast<Uint32>(entry.wrap_width)));
    } else {
        surface.reset(TTF_RenderUTF8_Blended(font, entry.text.c_str(), ink));
    }
    if (!surface) {
        return shared;
    }
    shared->owned.reset(SDL_CreateTextureFromSurface(sdl_, surface.get()));
    if (!shared->owned) {
        return shared;
    }
    SDL_SetTextureBlendMode(shared->owned.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(shared->owned.get(), SDL_ScaleModeLinear);
    shared->view = {shared->owned.get(), surface->w, surface->h};
    ++builds_;
    return shared;
}

void LabelCache::clear() {
    entries_.clear();
    textures_.clear();
}

void LabelCache::drop_dead() {
    // Dead entries go first because they hold textures too; in the other order their textures
    // would stay until the next call.
    std::erase_if(entries_, [](const auto& item) { return item.second.alive.expired(); });
    // A count of 1 means only this map holds the texture; one shown by two labels has a count of
    // 3.
    std::erase_if(textures_, [](const auto& item) { return item.second.use_count() == 1; });
}

}  // namespace tt
