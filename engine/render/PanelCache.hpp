#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/render/PanelLook.hpp"
#include "engine/render/SdlPtr.hpp"

namespace tt {

// One texture per panel look, made the first time a panel of that size and style is drawn, so
// that a panel costs one copy a frame. Looks unused for a while are dropped, and the whole set is
// kept under a byte bound, so that a scale tween passing through many sizes leaves nothing behind.
class PanelCache {
public:
    explicit PanelCache(SDL_Renderer* sdl) : sdl_(sdl) {}

    // The texture of `look`; null when it cannot be made.
    SDL_Texture* get(const PanelLook& look);
    // Once a frame: ages the looks and drops those not drawn for a while.
    void end_frame();

    // Drops every texture.
    void clear();

    std::size_t builds() const { return builds_; }
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        SdlPtr<SDL_Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t last_frame = 0;
    };
    void drop_unused_since(std::uint64_t frame);

    SDL_Renderer* sdl_;
    std::unordered_map<PanelLook, Entry, PanelLookHash> entries_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
    std::size_t builds_ = 0;
};

}  // namespace tt
