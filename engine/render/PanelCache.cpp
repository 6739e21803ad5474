#include "engine/render/PanelCache.hpp"

namespace tt {

namespace {
// A look not drawn for this many frames is dropped.
constexpr std::uint64_t idle_frames = 120;
// Textures of panel looks, in bytes: a few screens' worth at the largest window.
constexpr std::size_t max_bytes = 48u << 20;
}  // namespace

SDL_Texture* PanelCache::get(const PanelLook& look) {
    if (auto found = entries_.find(look); found != entries_.end()) {
        found->second.last_frame = frame_;
        return found->second.texture.get();
    }
    const std::size_t bytes = static_cast<std::size_t>(look.width) * look.height * 4;
    if (bytes_ + bytes > max_bytes) {
        drop_unused_since(frame_);
    }
    SdlPtr<SDL_Surface> surface(look.rasterize());
    if (!surface) {
        return nullptr;
    }
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(sdl_, surface.get()));
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    SDL_Texture* raw = texture.get();
    entries_.emplace(look, Entry{std::move(texture), bytes, frame_});
    bytes_ += bytes;
    ++builds_;
    return raw;
}

void PanelCache::end_frame() {
    ++frame_;
    if (frame_ % idle_frames == 0) {
        drop_unused_since(frame_ - idle_frames);
    }
}

void PanelCache::clear() {
    entries_.clear();
    bytes_ = 0;
}

void PanelCache::drop_unused_since(std::uint64_t frame) {
    std::erase_if(entries_, [&](const auto& item) {
        if (item.second.last_frame >= frame) {
            return false;
        }
        bytes_ -= item.second.bytes;
        return true;
    });
}

}  // namespace tt
