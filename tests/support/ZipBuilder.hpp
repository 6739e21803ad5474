#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// Makes ZIP files in memory for the pack tests: entries in the order given, deflated unless
// told to store them.
class ZipBuilder {
public:
    ZipBuilder& add(std::string name, std::string bytes, bool deflate = false) {
        entries_.push_back({std::move(name), std::move(bytes), deflate});
        return *this;
    }
    std::string build() const;

private:
    struct Entry {
        std::string name;
        std::string bytes;
        bool deflate;
    };
    std::vector<Entry> entries_;
};

inline std::span<const std::byte> as_bytes(const std::string& text) {
    return std::as_bytes(std::span(text.data(), text.size()));
}

// A PNG file of w x h pixels of one colour, and a JPEG one.
std::string png_file(int width, int height);
std::string jpeg_file(int width, int height);
// A JPEG of w x h pixels of one colour given as its four inks (cyan, magenta, yellow, black;
// 255 is full ink), stored inverted under Adobe's marker as print software does, or plain.
std::string cmyk_jpeg_file(int width, int height, std::array<std::uint8_t, 4> inks, bool adobe);
// The first bytes of a PNG that claims w x h pixels, with nothing after its header.
std::string png_header_only(unsigned width, unsigned height);

}  // namespace testing_support
