#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace tt {

// What a PNG or JPEG file says about itself before any pixel is decoded: its format and size.
// Reading it first lets a picture from outside be refused before a decoder allocates for it.
struct PictureHeader {
    enum class Format { png, jpeg };
    Format format = Format::png;
    int width = 0;
    int height = 0;
    // A JPEG of four inks (cyan, magenta, yellow, black) as print shops save them, rather than
    // of light. Those that carry Adobe's marker store each ink inverted (255 is no ink).
    bool cmyk = false;
    bool inverted_inks = false;
};

// The header of PNG (signature and IHDR) or JPEG (the first frame marker) bytes; none, with
// the reason in *why, for anything else or a header that ends too soon.
std::optional<PictureHeader> read_picture_header(std::span<const std::byte> bytes,
                                                 std::string* why);

}  // namespace tt
