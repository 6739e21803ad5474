// Feeds arbitrary bytes to the pack reader as a downloaded pack would arrive, and decodes every
// picture it accepts: nothing may crash, hang, leak or read out of bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/packs/AssetPack.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Small bounds keep each run fast; the code paths are those of the real limits.
    tt::AssetPack::Limits limits;
    limits.max_entries = 16;
    limits.max_entry_bytes = 256 * 1024;
    limits.max_total_bytes = 1024 * 1024;
    limits.max_picture_side = 512;
    std::string why;
    const auto pack = tt::AssetPack::open(
        std::as_bytes(std::span(reinterpret_cast<const char*>(data), size)), &why, limits);
    if (!pack) {
        return 0;
    }
    for (const std::string& name : pack->names()) {
        if (tt::PictureSource source = pack->picture(name)) {
            std::string decode_why;
            source(name, &decode_why);
        }
    }
    return 0;
}
