/*
 * Computes a disc or ring pixel by pixel, uploads it as a texture and remembers it by radius and
 * width. Colour is white throughout and only alpha carries the shape. The cache owns the textures,
 * and a miss can empty it first, so a returned pointer is good only until a later miss.
 */
#include "engine/render/CornerCache.hpp"

#include <cstdint>

namespace tt {

namespace {
// Scale tweens pass through many radii; past this many the cache starts afresh.
constexpr std::size_t max_textures = 64;
// Samples per pixel along each axis for the edge's coverage.
constexpr int samples = 4;

// The share of the pixel at (x, y) that lies inside the ring, 0 to 255.
std::uint8_t coverage(int x, int y, int radius, int width) {
    const float r = static_cast<float>(radius);
    // A disc gets a negative hole, which switches the inner test off; radius 10 with width 3 gives
    // a hole of 7.
    const float hole = width > 0 ? r - static_cast<float>(width) : -1.0f;
    int inside = 0;
    for (int i = 0; i < samples; ++i) {
        for (int j = 0; j < samples; ++j) {
            const float dx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / samples - r;
            const float dy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / samples - r;
            const float d2 = dx * dx + dy * dy;
            if (d2 <= r * r && (hole < 0 || d2 >= hole * hole)) {
                ++inside;
            }
        }
    }
    // All 16 samples inside give 255; 8 of them give 8 * 255 / 16 = 127.
    return static_cast<std::uint8_t>(inside * 255 / (samples * samples));
}
}  // namespace

SDL_Texture* CornerCache::get(int radius, int width) {
    const auto key = std::make_pair(radius, width);
    if (auto found = textures_.find(key); found != textures_.end()) {
        return found->second.get();
    }
    if (textures_.size() >= max_textures) {
        textures_.clear();
    }
    const int size = 2 * radius;
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    for (int y = 0; y < size; ++y) {
        // Rows are stepped by the pitch, in bytes, because a surface row may be padded.
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < size; ++x) {
            row[x] = (std::uint32_t{coverage(x, y, radius, width)} << 24) | 0x00FFFFFFu;
        }
    }
    SdlPtr<SDL_Texture> texture(SDL_CreateTextureFromSurface(sdl_, surface.get()));
    if (texture) {
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    }
    SDL_Texture* raw = texture.get();
    // A failed upload is stored as null, so asking for the same key again returns null without
    // redrawing.
    textures_.emplace(key, std::move(texture));
    return raw;
}

}  // namespace tt
