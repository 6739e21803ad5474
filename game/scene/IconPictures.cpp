/*
 * Paints icons as functions from a pixel to a colour, each passed with a size and a name to
 * tt::Picture::generated. The star tests pixels against a polygon, the coin and the tick share a
 * round frame that clears what lies outside the disc, and the promo scenes lay a slanted tile
 * pattern over a gradient. Data a painter needs is captured by value, so it doesn't depend on the
 * locals of the function that made it.
 */
#include "game/scene/IconPictures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

namespace game::icons {

namespace {
constexpr int size = 128;
constexpr unsigned clear = 0x00000000u;

struct Point {
    float x, y;
};

// Red goes into the top byte and alpha into the lowest: rgba(255, 196, 40) is 0xFFC428FF. Nothing
// is masked, so a channel outside 0 to 255 would spill into its neighbours.
unsigned rgba(int r, int g, int b, int a = 255) {
    return (static_cast<unsigned>(r) << 24) | (static_cast<unsigned>(g) << 16) |
           (static_cast<unsigned>(b) << 8) | static_cast<unsigned>(a);
}

// Even-odd test of the point against a closed polygon.
template <std::size_t N>
bool inside(const std::array<Point, N>& polygon, Point p) {
    bool in = false;
    for (std::size_t i = 0, j = N - 1; i < N; j = i++) {
        const Point a = polygon[i], b = polygon[j];
        // The first test passes only when the edge's ends lie on different sides of the point's
        // row, so the division by b.y - a.y can't be by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

float distance_to_segment(Point p, Point a, Point b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    // Clamping t measures to the nearer end when the perpendicular misses the segment. The two
    // ends must differ, or this divides zero by zero.
    const float t =
        std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The half pixel moves to the pixel's middle: columns 0 and 127 lie at -63.5 and 63.5, so the
// discs come out symmetrical.
float from_centre(int x, int y) {
    return std::hypot(static_cast<float>(x) - size / 2.0f + 0.5f,
                      static_cast<float>(y) - size / 2.0f + 0.5f);
}
}  // namespace

tt::PictureRef star(bool lit) {
    std::array<Point, 10> points{};
    for (std::size_t k = 0; k < points.size(); ++k) {
        const float radius = (k % 2 == 0 ? 0.48f : 0.2f) * size;
        const float angle =
            -std::numbers::pi_v<float> / 2 + std::numbers::pi_v<float> * static_cast<float>(k) / 5;
        // The centre sits below the middle because the lower tips reach only about 49.7 pixels
        // down, against 61.44 up: the star spans rows 6.4 to 117.5.
        points[k] = {size / 2.0f + radius * std::cos(angle),
                     size * 0.53f + radius * std::sin(angle)};
    }
    const unsigned fill = lit ? rgba(255, 196, 40) : rgba(190, 196, 214);
    const unsigned edge = lit ? rgba(214, 130, 20) : rgba(140, 146, 170);
    return tt::Picture::generated(
        size, size,
        [points, fill, edge](int x, int y) {
            const Point p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            if (!inside(points, p)) {
                return clear;
            }
            float to_edge = 1e9f;
            for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                // Only points within the star get here, so the outline is a 6-pixel band inside
                // the shape and doesn't widen it.
                to_edge = std::min(to_edge, distance_to_segment(p, points[i], points[j]));
            }
            return to_edge < 6.0f ? edge : fill;
        },
        lit ? "star_full" : "star_empty");
}

// A round icon: clear outside its disc, `inside(x, y, r)` within it, r the distance from the
// centre.
template <class Inside>
tt::PictureRef disc(std::string name, Inside inside) {
    return tt::Picture::generated(
        size, size,
        [inside](int x, int y) {
            const float r = from_centre(x, y);
            return r > size * 0.48f ? clear : inside(x, y, r);
        },
        std::move(name));
}

tt::PictureRef coin() {
    return disc("coin", [](int, int, float r) {
        const bool rim = r > size * 0.4f || (r > size * 0.27f && r < size * 0.31f);
        return rim ? rgba(214, 130, 20) : rgba(255, 196, 40);
    });
}

tt::PictureRef claimed() {
    return disc("claimed", [](int x, int y, float r) {
        const Point p{static_cast<float>(x), static_cast<float>(y)};
        const Point a{size * 0.27f, size * 0.52f}, b{size * 0.44f, size * 0.69f},
            c{size * 0.74f, size * 0.34f};
        // Two strokes meeting at b, 8.96 pixels to either side of their line. Tested before the
        // disc's colours so that the tick lies over them.
        if (std::min(distance_to_segment(p, a, b), distance_to_segment(p, b, c)) < size * 0.07f) {
            return rgba(255, 255, 255);
        }
        return r > size * 0.42f ? rgba(58, 150, 70) : rgba(88, 190, 90);
    });
}

tt::PictureRef promo(int which) {
    constexpr int width = 320, height = 200;
    struct Look {
        int top[3], bottom[3], tile[3];
    };
    constexpr std::array<Look, 3> looks{{{{255, 120, 90}, {160, 40, 90}, {255, 230, 120}},
                                         {{80, 200, 255}, {30, 70, 170}, {255, 255, 255}},
                                         {{150, 230, 110}, {30, 120, 90}, {255, 200, 60}}}};
    // Numbers outside 0 to 2 take the nearest look. The painter copies it, as the array is gone
    // once this call returns.
    const Look& look = looks[static_cast<std::size_t>(std::clamp(which, 0, 2))];
    return tt::Picture::generated(
        width, height,
        [look, which](int x, int y) {
            // Rows of tilted tiles over a vertical gradient; each picture its own tilt.
            const float tilt = 0.25f * static_cast<float>(which - 1);
            const float u = static_cast<float>(x) + tilt * static_cast<float>(y);
            // Cells are 64 pixels wide with 44 painted, and one in three holds a tile. Adding 400
            // keeps the remainder positive, since u goes down to -49.75 in picture 0. In picture
            // 1, columns 112 to 155 give cell 8, and 8 + 0 + 1 divides by 3, so rows 0 to 37 there
            // are a tile.
            const bool tile = std::fmod(u + 400.0f, 64.0f) < 44.0f &&
                              std::fmod(static_cast<float>(y) + 6.0f, 64.0f) < 44.0f &&
                              (static_cast<int>((u + 400.0f) / 64.0f) + y / 64 + which) % 3 == 0;
            if (tile) {
                return rgba(look.tile[0], look.tile[1], look.tile[2]);
            }
            const float t = static_cast<float>(y) / height;
            auto mix = [t](int a, int b) {
                return static_cast<int>(static_cast<float>(a) + (static_cast<float>(b - a)) * t);
            };
            return rgba(mix(look.top[0], look.bottom[0]), mix(look.top[1], look.bottom[1]),
                        mix(look.top[2], look.bottom[2]));
        },
        "promo_" + std::to_string(which));
}

}  // namespace game::icons
