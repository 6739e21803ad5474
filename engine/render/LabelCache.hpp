#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/FontCache.hpp"
#include "engine/render/SdlPtr.hpp"
#include "engine/ui/Text.hpp"

namespace tt {

class Object;

// What a label's texture depends on. Colour is not part of it: the texture is white and tinted
// when drawn, so colour and fade tweens never rebuild it.
struct LabelKey {
    std::string_view text;
    int pixel_size = 0;  // output pixels
    int wrap_width = 0;  // output pixels; 0 for a single line (or lines split at newlines only)
    Align align = Align::Center;  // matters for wrapped lines only
};

// A label rasterised once, in output pixels.
struct LabelTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// The texture of each label component. Game code rewrites labels every frame with the same text,
// so a frame costs a lookup and a string compare per label. A texture is shared by every label
// of the same text, size and wrapping, and kept a while after its last label moved on, so that a
// new board's tiles find their letters already rasterised; it is rebuilt only for a text, size
// or wrap width not seen lately. Entries of destroyed objects and textures no label shows are
// dropped by drop_dead().
class LabelCache {
public:
    LabelCache(SDL_Renderer* sdl, FontCache& fonts) : sdl_(sdl), fonts_(fonts) {}

    // The texture of `label` (a component of `owner`); null when there is nothing to draw.
    const LabelTexture* get(const void* label, const Object& owner, const LabelKey& key);
    std::size_t builds() const { return builds_; }
    void drop_dead();
    // Drops every texture; labels drawn later are rasterised afresh.
    void clear();
    std::size_t size() const { return textures_.size(); }

private:
    struct Shared {
        SdlPtr<SDL_Texture> owned;
        LabelTexture view;
    };
    struct Entry {
        std::weak_ptr<int> alive;  // the owner's liveness token
        std::string text;
        int pixel_size = 0;
        int wrap_width = 0;
        Align align = Align::Center;
        std::shared_ptr<const Shared> shared;
    };
    bool matches(const Entry& entry, const Object& owner, const LabelKey& key) const;
    std::shared_ptr<const Shared> texture_for(const Entry& entry);
    std::shared_ptr<const Shared> build(const Entry& entry);

    SDL_Renderer* sdl_;
    FontCache& fonts_;
    std::unordered_map<const void*, Entry> entries_;
    // By text, size, wrap width and alignment.
    std::unordered_map<std::string, std::shared_ptr<const Shared>> textures_;
    std::size_t builds_ = 0;
};

}  // namespace tt
