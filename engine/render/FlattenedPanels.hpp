#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include "engine/render/AgedTextures.hpp"
#include "engine/render/PanelLook.hpp"

namespace tt {

// The opaque picture or panel a frame starts from (a screen's background), as drawn this frame:
// where it lies in output pixels, one texture pixel per output pixel.
struct Backdrop {
    SDL_Texture* texture = nullptr;
    // Which texture it is: the picture's upload or the panel texture's making, never reused.
    std::uint64_t serial = 0;
    bool panel = false;
    SDL_Rect box{};
};

// A translucent panel laid once over the part of the backdrop it covers, as one opaque texture:
// the software renderer then copies its pixels instead of blending them every frame. The result
// is the same pixels as blending the panel there, since it is made by the same copies. Kept per
// look, tint, backdrop and place; unused ones are dropped after a while and the set is kept
// under a byte bound, like the panels' own textures.
class FlattenedPanels {
public:
    explicit FlattenedPanels(SDL_Renderer* sdl) : sdl_(sdl) {}

    // `look`'s texture tinted by `tint` over `backdrop` at `box` (output pixels, inside the
    // backdrop's box), drawn in bands of `edge` rows when `banded` (see Painter); null when the
    // renderer cannot draw into a texture.
    SDL_Texture* get(const Backdrop& backdrop, const SDL_Rect& box, const PanelLook& look,
                     SDL_Texture* panel, Color tint, int edge, bool banded, bool flat);
    // Once a frame: ages the textures and drops those not drawn for a while.
    void end_frame() { textures_.end_frame(); }
    void clear() { textures_.clear(); }

private:
    struct Key {
        PanelLook look;
        Color tint;
        std::uint64_t backdrop = 0;
        bool panel_backdrop = false;
        int x = 0;
        int y = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    SdlPtr<SDL_Texture> make(const Backdrop& backdrop, const SDL_Rect& box, SDL_Texture* panel,
                             Color tint, int edge, bool banded, bool flat) const;

    SDL_Renderer* sdl_;
    // A few screens' panels at the largest window.
    AgedTextures<Key, KeyHash> textures_{32u << 20};
};

}  // namespace tt
