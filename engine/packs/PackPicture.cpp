#include "engine/packs/PackPicture.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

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

// The light of an ink: none of it leaves white, all of it (or all black) leaves none.
std::uint8_t light(std::uint8_t ink, std::uint8_t black) {
    return static_cast<std::uint8_t>((255 - ink) * (255 - black) / 255);
}

// The JPEG loader hands over a CMYK picture as its four inks per pixel, in that order in
// memory, whatever pixel format it labels them with: they are turned into colours here.
SDL_Surface* from_inks(SDL_Surface* inks, bool inverted) {
    if (inks->format->BytesPerPixel != 4) {
        SDL_SetError("the loader gave its inks as %d bytes a pixel", inks->format->BytesPerPixel);
        return nullptr;
    }
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormat(0, inks->w, inks->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (rgba == nullptr) {
        return nullptr;
    }
    const std::uint8_t flip = inverted ? 255 : 0;
    for (int y = 0; y < inks->h; ++y) {
        const auto* in = static_cast<const std::uint8_t*>(inks->pixels) + y * inks->pitch;
        auto* out = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < inks->w; ++x, in += 4, out += 4) {
            const std::uint8_t black = in[3] ^ flip;
            for (int c = 0; c < 3; ++c) {
                out[c] = light(in[c] ^ flip, black);
            }
            out[3] = 255;
        }
    }
    return rgba;
}

}  // namespace

PictureSource pack_picture(EntryBytes encoded, PictureHeader header) {
    return [encoded = std::move(encoded), header](const std::string& name,
                                                  std::string* why) -> std::shared_ptr<Picture> {
        const std::shared_ptr<const std::vector<std::byte>> bytes = encoded.get(why);
        if (!bytes) {
            *why = "cannot decode " + name + ": " + *why;
            return nullptr;
        }
        SDL_Surface* loaded = load(*bytes, header.format);
        if (loaded == nullptr) {
            *why = "cannot decode " + name + ": " + IMG_GetError();
            return nullptr;
        }
        if (loaded->w != header.width || loaded->h != header.height) {
            *why = "cannot decode " + name + ": its pixels do not match the size of its header";
            SDL_FreeSurface(loaded);
            return nullptr;
        }
        if (header.cmyk) {
            SDL_Surface* inks = from_inks(loaded, header.inverted_inks);
            SDL_FreeSurface(loaded);
            if (inks == nullptr) {
                *why = "cannot convert " + name + ": " + SDL_GetError();
                return nullptr;
            }
            loaded = inks;
        }
        std::shared_ptr<Picture> picture = Picture::loaded_pixels(loaded, name, why);
        if (!picture) {
            *why = "cannot convert " + name + ": " + *why;
        }
        return picture;
    };
}

}  // namespace tt
