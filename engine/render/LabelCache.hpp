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

// One texture per label component. Game code rewrites labels every frame with the same text,
// so a frame costs a lookup and a string compare; the texture is rebuilt only when the text,
// size or wrap width change. Entries of destroyed objects are dropped by drop_dead().
class LabelCache {
public:
    LabelCache(SDL_Renderer* sdl, FontCache& fonts) : sdl_(sdl), fonts_(fonts) {}

    // The texture of `label` (a component of `owner`); null when there is nothing to draw.
    const LabelTexture* get(const void* label, const Object& owner, const LabelKey& key);
    std::size_t builds() const { return builds_; }
    void drop_dead();

private:
    struct Entry {
        std::weak_ptr<int> alive;  // the owner's liveness token
        std::string text;
        int pixel_size = 0;
        int wrap_width = 0;
        Align align = Align::Center;
        SdlPtr<SDL_Texture> owned;
        LabelTexture view;
    };
    bool matches(const Entry& entry, const Object& owner, const LabelKey& key) const;
    void build(Entry& entry);

    SDL_Renderer* sdl_;
    FontCache& fonts_;
    std::unordered_map<const void*, Entry> entries_;
    std::size_t builds_ = 0;
};

}  // namespace tt
