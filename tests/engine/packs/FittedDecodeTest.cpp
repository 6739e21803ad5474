/*
 * Checks decoding a picture straight to about the size it is shown at. Encoded bytes go through
 * read_picture_header first, and decode_fitted then takes the same bytes, that header and a box;
 * decode_reduction is checked alone for its whole-number divisor. The smaller result must still
 * cover its fitted size, keep the colours of the full decode, and be refused when pixels and
 * header disagree.
 */
#include "engine/packs/FittedDecode.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/platform/SdlPtr.hpp"
#include "tests/support/ZipBuilder.hpp"

namespace {

using testing_support::as_bytes;

std::array<int, 4> centre_rgba(SDL_Surface* surface) {
    const auto* pixel = static_cast<const Uint8*>(surface->pixels) +
                        (surface->h / 2) * surface->pitch + (surface->w / 2) * 4;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};  // RGBA32 is byte order R, G, B, A
}

TEST(FittedDecode, ALargePictureIsDecodedSmallerButStillCoversItsBoxInItsColours) {
    struct Case {
        const char* name;
        std::string bytes;
        int fitted_w, fitted_h;  // decoded for a 100 x 100 box
    };
    // 1000 x 800 fits a 100 x 100 box as 100 x 80: a PNG's rows are averaged ten by ten, a
    // JPEG is decoded at an eighth (rounded up).
    for (const Case& c :
         {Case{"png", testing_support::png_file(1000, 800), 100, 80},
          Case{"jpeg", testing_support::jpeg_file(1000, 800), 125, 100},
          Case{"print-shop jpeg",
               testing_support::cmyk_jpeg_file(1000, 800, {0, 255, 255, 0}, true), 125, 100}}) {
        std::string why;
        const auto header = tt::read_picture_header(as_bytes(c.bytes), &why);
        ASSERT_TRUE(header) << c.name << ": " << why;
        // A 0 x 0 box sets no limit, so this is the full 1000 x 800 picture whose centre colour
        // the fitted one is held against.
        tt::SdlPtr<SDL_Surface> whole(tt::decode_fitted(as_bytes(c.bytes), *header, 0, 0, &why));
        tt::SdlPtr<SDL_Surface> fitted(
            tt::decode_fitted(as_bytes(c.bytes), *header, 100, 100, &why));
        ASSERT_TRUE(whole && fitted) << c.name << ": " << why;
        EXPECT_EQ(whole->w, 1000) << c.name;
        EXPECT_EQ(whole->h, 800) << c.name;
        EXPECT_EQ(fitted->w, c.fitted_w) << c.name;
        EXPECT_EQ(fitted->h, c.fitted_h) << c.name;
        const auto expected = centre_rgba(whole.get()), found = centre_rgba(fitted.get());
        for (std::size_t k = 0; k < 4; ++k) {
            EXPECT_NEAR(found[k], expected[k], 3) << c.name << ", channel " << k;
        }
    }
}

TEST(FittedDecode, TheReductionLeavesAtLeastTheFittedSize) {
    struct Case {
        int width, height, box_w, box_h, reduction;
    };
    // The tighter side sets the size and the divisor is rounded down: 4096 square fits 900 x 640
    // as 640 x 640, and 4096 / 6 = 682 still covers that while 4096 / 7 = 585 would not. Likewise
    // 1999 / 1000 gives 1 and 2000 / 1000 gives 2.
    for (const Case& c : {Case{4096, 4096, 900, 640, 6}, Case{4096, 1024, 900, 640, 4},
                          Case{800, 600, 900, 640, 1}, Case{1000, 800, 0, 0, 1},
                          Case{1999, 100, 1000, 1000, 1}, Case{2000, 100, 1000, 1000, 2}}) {
        EXPECT_EQ(tt::decode_reduction(c.width, c.height, c.box_w, c.box_h), c.reduction)
            << c.width << " x " << c.height << " in " << c.box_w << " x " << c.box_h;
    }
}

TEST(FittedDecode, PixelsOfAnotherSizeThanTheHeaderSaysAreRefused) {
    const std::string bytes = testing_support::jpeg_file(64, 48);
    std::string why;
    auto header = tt::read_picture_header(as_bytes(bytes), &why);
    ASSERT_TRUE(header) << why;
    // The file is really 64 wide, so the header is off by a single pixel.
    header->width = 65;
    EXPECT_EQ(tt::decode_fitted(as_bytes(bytes), *header, 10, 10, &why), nullptr);
    EXPECT_EQ(why, "its pixels do not match the size of its header");
}

}  // namespace
