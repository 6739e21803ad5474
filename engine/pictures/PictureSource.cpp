/*
 * Wraps encoded bytes in a source that decodes them on each call; copies of the source share the
 * one buffer.
 */
#include "engine/pictures/PictureSource.hpp"

namespace tt {

PictureSource picture_bytes(std::shared_ptr<const std::vector<std::byte>> encoded) {
    return [encoded = std::move(encoded)](const std::string& name,
                                          std::string* why) -> std::shared_ptr<Picture> {
        if (!encoded) {
            *why = "no bytes for " + name;
            return nullptr;
        }
        std::shared_ptr<Picture> picture = Picture::decode(*encoded, name, why);
        // Puts the name before the decoder's reason, so `why` must not be null here.
        if (!picture) {
            *why = "cannot decode " + name + ": " + *why;
        }
        return picture;
    };
}

}  // namespace tt
