#include "engine/pictures/PictureFit.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/pictures/Picture.hpp"
#include "engine/platform/SdlPtr.hpp"

namespace {

std::uint8_t red_at(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
    return row[x * 4];  // RGBA32: red first
}

TEST(PictureFit, APictureThatFitsIsLeftAlone) {
    auto picture = tt::Picture::solid(640, 480, 0x336699FF, "fits");
    EXPECT_EQ(tt::shrink_to_fit(picture->surface(), 640, 480), nullptr);
    EXPECT_EQ(tt::shrink_to_fit(picture->surface(), 1000, 2000), nullptr);
}

// Fine stripes, one pixel each, black and white: shrunk to an eighth every output pixel is their
// mean, grey, where a plain linear scaling would pick some stripes and miss the others.
TEST(PictureFit, AFarLargerPictureKeepsEveryPixelInTheMean) {
    auto stripes = tt::Picture::generated(
        800, 600, [](int x, int) { return x % 2 == 0 ? 0x000000FFu : 0xFFFFFFFFu; }, "stripes");
    tt::SdlPtr<SDL_Surface> shrunk(tt::shrink_to_fit(stripes->surface(), 100, 100));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(shrunk->w, 100);
    EXPECT_EQ(shrunk->h, 75) << "the shape is kept";
    for (const auto& [x, y] : {std::pair{0, 0}, {37, 20}, {99, 74}}) {
        EXPECT_NEAR(red_at(*shrunk, x, y), 128, 2) << x << "," << y;
    }
}

TEST(PictureFit, KeepsTheColoursAndTheFormat) {
    auto picture = tt::Picture::solid(1000, 1000, 0x336699FF, "blue");
    tt::SdlPtr<SDL_Surface> shrunk(tt::shrink_to_fit(picture->surface(), 300, 700));
    ASSERT_NE(shrunk, nullptr);
    EXPECT_EQ(shrunk->w, 300);
    EXPECT_EQ(shrunk->h, 300);
    EXPECT_EQ(shrunk->format->format, picture->surface()->format->format);
    EXPECT_EQ(red_at(*shrunk, 150, 150), 0x33);
    const auto* pixel = static_cast<const std::uint8_t*>(shrunk->pixels) + 299 * shrunk->pitch;
    EXPECT_EQ(pixel[3], 0xFF) << "an opaque picture stays opaque";
}

}  // namespace
