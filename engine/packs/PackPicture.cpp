/*
 * Builds the function that later turns one pack entry into a Picture: it fetches the encoded
 * bytes, decodes them near the size of DecodeFit's box, and converts the pixels.
 */
#include "engine/packs/PackPicture.hpp"

#include "engine/packs/FittedDecode.hpp"
#include "engine/pictures/PictureFit.hpp"

namespace tt {

PictureSource pack_picture(EntryBytes encoded, PictureHeader header) {
    return [encoded = std::move(encoded), header](const std::string& name,
                                                  std::string* why) -> std::shared_ptr<Picture> {
        const std::shared_ptr<const std::vector<std::byte>> bytes = encoded.get(why);
        if (!bytes) {
            *why = "cannot decode " + name + ": " + *why;
            return nullptr;
        }
        int box_w = 0, box_h = 0;
        // The box is asked for at each decoding, not when the source is made, so a source kept for
        // long uses the box of the moment.
        DecodeFit::box(&box_w, &box_h);
        SDL_Surface* loaded = decode_fitted(*bytes, header, box_w, box_h, why);
        if (loaded == nullptr) {
            *why = "cannot decode " + name + ": " + *why;
            return nullptr;
        }
        std::shared_ptr<Picture> picture = Picture::loaded_pixels(loaded, name, why);
        if (!picture) {
            *why = "cannot convert " + name + ": " + *why;
        }
        return picture;
    };
}

}  // namespace tt
