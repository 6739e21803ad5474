#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/platform/SdlPtr.hpp"
#include "engine/render/FontCache.hpp"
#include "engine/ui/Text.hpp"

namespace tt {

class Object;

// What a label's texture depends on.
struct LabelKey {
    std::string_view text;
    int pixel_size = 0;  // output pixels
    int wrap_width = 0;  // output pixels; 0 for a single line (or lines split at newlines only)
    Align align = Align::Center;  // matters for wrapped lines only
    Color color{255, 255, 255, 255};
};

// A label rasterised once, in output pixels, and the tint it is still to be drawn with (white
// when its colour is in its pixels).
struct LabelTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    Color tint{255, 255, 255, 255};
};

// The texture of each label component. Game code rewrites labels every frame with the same text,
// so a frame costs a lookup and a string compare per label. A texture is shared by every label
// of the same text, size, wrapping and colour, and kept a while after its last label moved on,
// so that a new board's tiles find their letters already rasterised; it is rebuilt only for a
// text, size or wrap width not seen lately. Entries of destroyed objects and textures no label
// shows are dropped by drop_dead().
//
// A label's colour is in its texture's pixels: the software renderer blends a tinted copy
// several times slower than a plain one. While a label's colour changes from draw to draw (a
// colour or fade tween), it is drawn from its white texture, tinted, so that a tween rasterises
// nothing; the first draw with the colour of the draw before has it in the pixels again.
class LabelCache {
public:
    LabelCache(SDL_Renderer* sdl, FontCache& fonts) : sdl_(sdl), fonts_(fonts) {}

    // The texture of `label` (a component of `owner`), or of its shadow; its texture is null
    // when there is nothing to draw.
    LabelTexture get(const void* label, bool shadow, const Object& owner, const LabelKey& key);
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
        Color color;  // of the last draw
        std::shared_ptr<const Shared> shared;
        bool tinted = false;  // `shared` is the white texture, to be tinted by `color`
    };
    struct Slot {
        const void* label;
        bool shadow;
        bool operator==(const Slot&) const = default;
    };
    struct SlotHash {
        std::size_t operator()(const Slot& slot) const {
            return std::hash<const void*>{}(slot.label) ^ static_cast<std::size_t>(slot.shadow);
        }
    };
    bool same_texture(const Entry& entry, const Object& owner, const LabelKey& key) const;
    std::shared_ptr<const Shared> texture_for(const Entry& entry, Color color);
    std::shared_ptr<const Shared> build(const Entry& entry, Color color);

    SDL_Renderer* sdl_;
    FontCache& fonts_;
    std::unordered_map<Slot, Entry, SlotHash> entries_;
    // By text, size, wrap width, alignment and colour.
    std::unordered_map<std::string, std::shared_ptr<const Shared>> textures_;
    std::size_t builds_ = 0;
};

}  // namespace tt
