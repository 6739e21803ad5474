#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/pictures/Picture.hpp"
#include "engine/platform/SdlPtr.hpp"

namespace tt {

// A picture's texture, and the number of its upload: never given to another upload, so that
// what is made from the texture's pixels can be kept by it.
struct UploadedPicture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;
};

// One texture per picture, uploaded on its first draw and kept while the picture lives.
class PictureCache {
public:
    explicit PictureCache(SDL_Renderer* sdl) : sdl_(sdl) {}

    // Its texture is null when the picture cannot be uploaded.
    UploadedPicture get(const PictureRef& picture);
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
        std::uint64_t serial = 0;
    };

    SDL_Renderer* sdl_;
    std::uint64_t uploads_ = 0;
    std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace tt
