#include "engine/packs/PackPicture.hpp"

#include <SDL.h>
#include <SDL_image.h>

namespace tt {

namespace {

SDL_Surface* load(const std::vector<std::byte>& encoded, PictureHeader::Format format) {
    SDL_RWops* stream = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    if (stream == nullptr) {
        return nullptr;
    }
    SDL_Surface* loaded =
        format == PictureHeader::Format::png ? IMG_LoadPNG_RW(stream) : IMG_LoadJPG_RW(stream);
    SDL_RWclose(stream);
    return loaded;
}

}  // namespace

PictureSource pack_picture(std::shared_ptr<const std::vector<std::byte>> encoded,
                           PictureHeader header) {
    return [encoded = std::move(encoded), header](const std::string& name,
                                                  std::string* why) -> std::shared_ptr<Picture> {
        SDL_Surface* loaded = load(*encoded, header.format);
        if (loaded == nullptr) {
            *why = "cannot decode " + name + ": " + IMG_GetError();
            return nullptr;
        }
        if (loaded->w != header.width || loaded->h != header.height) {
            *why = "cannot decode " + name + ": its pixels do not match the size of its header";
            SDL_FreeSurface(loaded);
            return nullptr;
        }
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (rgba == nullptr) {
            *why = "cannot convert " + name + ": " + SDL_GetError();
            return nullptr;
        }
        return std::make_shared<Picture>(rgba, name);
    };
}

}  // namespace tt
