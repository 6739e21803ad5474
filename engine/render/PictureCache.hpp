#pragma once

#include <SDL.h>

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/Picture.hpp"
#include "engine/render/SdlPtr.hpp"

namespace tt {

// One texture per picture, uploaded on its first draw and kept while the picture lives.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* sdl) : sdl_(sdl) {}

    // Null when the picture cannot be uploaded.
    SDL_Texture* get(const PictureRef& picture);
    bool has(const PictureRef& picture) const;
    // Drops the textures of pictures nobody holds any more.
    void drop_dead();
    // Drops every texture.
    void clear() { entries_.clear(); }
    std::size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        SdlPtr<SDL_Texture> texture;
    };

    SDL_Renderer* sdl_;
    std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace tt
