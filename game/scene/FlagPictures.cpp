/*
 * Paints both flags with a function that gives each pixel its colour, packed as 0xRRGGBBAA. The
 * English one tests its layers from the top down and stops at the first that covers the pixel.
 */
#include "game/scene/FlagPictures.hpp"

#include <cmath>
#include <cstdlib>

namespace game::flags {

namespace {
constexpr int width = 120;
constexpr int height = 80;
constexpr unsigned white = 0xFFFFFFFFu;
constexpr unsigned red = 0xC8102EFFu;
constexpr unsigned blue = 0x012169FFu;

// Distance in pixels from (x, y) to the diagonal through the corners, or through the other two.
float diagonal_distance(int x, int y, bool rising) {
    // Flipping y turns the second diagonal into the first, so one line formula serves both. At
    // (30, 10) the unflipped one is |30 * 80 - 10 * 120| / 144.2 = 8.3 away, just past its white
    // edge.
    const float fy = rising ? static_cast<float>(height - y) : static_cast<float>(y);
    return std::abs(static_cast<float>(x) * height - fy * width) /
           std::hypot(float{width}, float{height});
}
}  // namespace

tt::PictureRef english() {
    return tt::Picture::generated(
        width, height,
        [](int x, int y) {
            const int from_centre_x = std::abs(x - width / 2);
            const int from_centre_y = std::abs(y - height / 2);
            if (from_centre_x < 6 || from_centre_y < 6) {
                return red;
            }
            if (from_centre_x < 12 || from_centre_y < 12) {
                return white;
            }
            const float diagonal =
                std::min(diagonal_distance(x, y, false), diagonal_distance(x, y, true));
            if (diagonal < 3.0f) {
                return red;
            }
            return diagonal < 8.0f ? white : blue;
        },
        "flag_eng");
}

tt::PictureRef russian() {
    return tt::Picture::generated(
        width, height,
        [](int, int y) {
            // 80 does not divide by three: the limits 26 and 53 give bands of 26, 27 and 27 rows.
            if (y < height / 3) {
                return white;
            }
            return y < 2 * height / 3 ? 0x0039A6FFu : 0xD52B1EFFu;
        },
        "flag_rus");
}

}  // namespace game::flags
