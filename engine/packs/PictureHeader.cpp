#include "engine/packs/PictureHeader.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace tt {

namespace {

constexpr std::array<std::uint8_t, 8> png_signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

std::uint8_t at(std::span<const std::byte> bytes, std::size_t i) {
    return static_cast<std::uint8_t>(bytes[i]);
}

std::uint32_t big_endian(std::span<const std::byte> bytes, std::size_t i, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t k = 0; k < count; ++k) {
        value = (value << 8) | at(bytes, i + k);
    }
    return value;
}

bool starts_with_png_signature(std::span<const std::byte> bytes) {
    if (bytes.size() < png_signature.size()) {
        return false;
    }
    for (std::size_t i = 0; i < png_signature.size(); ++i) {
        if (at(bytes, i) != png_signature[i]) {
            return false;
        }
    }
    return true;
}

std::optional<PictureHeader> sized(PictureHeader::Format format, std::uint32_t width,
                                   std::uint32_t height, std::string* why) {
    // Beyond 2^31 a size cannot be an int; anything near it is refused by the caller's bound.
    if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        *why = "the header gives no usable size";
        return std::nullopt;
    }
    return PictureHeader{format, static_cast<int>(width), static_cast<int>(height)};
}

// The signature, then the IHDR chunk: length, "IHDR", width and height in big-endian order.
std::optional<PictureHeader> png_header(std::span<const std::byte> bytes, std::string* why) {
    constexpr std::size_t ihdr_end = 8 + 4 + 4 + 8;
    if (bytes.size() < ihdr_end || big_endian(bytes, 12, 4) != 0x49484452) {  // "IHDR"
        *why = "a PNG without its IHDR header";
        return std::nullopt;
    }
    return sized(PictureHeader::Format::png, big_endian(bytes, 16, 4), big_endian(bytes, 20, 4),
                 why);
}

bool is_frame_marker(std::uint8_t marker) {
    // SOF0..SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool is_adobe_segment(std::span<const std::byte> bytes, std::size_t data, std::size_t length) {
    constexpr std::string_view adobe = "Adobe";
    if (length < 2 + adobe.size() || data + adobe.size() > bytes.size()) {
        return false;
    }
    for (std::size_t k = 0; k < adobe.size(); ++k) {
        if (at(bytes, data + k) != static_cast<std::uint8_t>(adobe[k])) {
            return false;
        }
    }
    return true;
}

// Walks the marker segments after SOI up to the first frame header, which holds the size and
// the number of components (four for inks); Adobe's APP14 segment comes before it.
std::optional<PictureHeader> jpeg_header(std::span<const std::byte> bytes, std::string* why) {
    bool adobe = false;
    std::size_t i = 2;
    while (i + 1 < bytes.size()) {
        if (at(bytes, i) != 0xFF) {
            break;
        }
        const std::uint8_t marker = at(bytes, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        i += 2;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue;  // markers without a segment
        }
        if (marker == 0xD9 || marker == 0xDA) {
            break;  // the image ends or its scan starts before any frame header
        }
        if (i + 2 > bytes.size()) {
            break;
        }
        const std::size_t length = big_endian(bytes, i, 2);
        if (length < 2) {
            break;
        }
        if (is_frame_marker(marker)) {
            if (length < 8 || i + 8 > bytes.size()) {
                break;
            }
            std::optional<PictureHeader> header =
                sized(PictureHeader::Format::jpeg, big_endian(bytes, i + 5, 2),
                      big_endian(bytes, i + 3, 2), why);
            if (header) {
                header->cmyk = at(bytes, i + 7) == 4;
                header->inverted_inks = header->cmyk && adobe;
            }
            return header;
        }
        adobe = adobe || (marker == 0xEE && is_adobe_segment(bytes, i + 2, length));
        i += length;
    }
    *why = "a JPEG without a readable frame header";
    return std::nullopt;
}

}  // namespace

std::optional<PictureHeader> read_picture_header(std::span<const std::byte> bytes,
                                                 std::string* why) {
    if (starts_with_png_signature(bytes)) {
        return png_header(bytes, why);
    }
    if (bytes.size() >= 3 && at(bytes, 0) == 0xFF && at(bytes, 1) == 0xD8 && at(bytes, 2) == 0xFF) {
        return jpeg_header(bytes, why);
    }
    *why = "not a PNG or JPEG picture";
    return std::nullopt;
}

}  // namespace tt
