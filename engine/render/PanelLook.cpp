#include "engine/render/PanelLook.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace tt {

namespace {
// Samples per pixel along each axis for the edge's coverage.
constexpr int samples = 4;

// The share of pixel (x, y) of a 2r-wide disc (or of its ring of `width`) that it covers, 0..255.
int disc_coverage(int x, int y, int radius, int width) {
    const float r = static_cast<float>(radius);
    const float hole = width > 0 ? r - static_cast<float>(width) : -1.0f;
    // Only pixels that an edge crosses are sampled: the nearest and farthest points of the
    // pixel from the centre tell the others.
    const auto gap = [r](int from) {
        const float lo = static_cast<float>(from) - r, hi = lo + 1.0f;
        const float near = lo > 0 ? lo : (hi < 0 ? -hi : 0.0f);
        return std::pair{near, std::max(std::fabs(lo), std::fabs(hi))};
    };
    const auto [near_x, far_x] = gap(x);
    const auto [near_y, far_y] = gap(y);
    const float near2 = near_x * near_x + near_y * near_y, far2 = far_x * far_x + far_y * far_y;
    if (near2 > r * r || (hole >= 0 && far2 < hole * hole)) {
        return 0;
    }
    if (far2 <= r * r && (hole < 0 || near2 >= hole * hole)) {
        return 255;
    }
    int inside = 0;
    for (int i = 0; i < samples; ++i) {
        for (int j = 0; j < samples; ++j) {
            const float dx = static_cast<float>(x) + (static_cast<float>(i) + 0.5f) / samples - r;
            const float dy = static_cast<float>(y) + (static_cast<float>(j) + 0.5f) / samples - r;
            const float d2 = dx * dx + dy * dy;
            if (d2 <= r * r && (hole < 0 || d2 >= hole * hole)) {
                ++inside;
            }
        }
    }
    return inside * 255 / (samples * samples);
}

// Where pixel (x, y) of a w x h box falls in the 2r x 2r disc whose quarters round its corners;
// false when it lies between the corners.
bool in_corner(int x, int y, int w, int h, int r, int* disc_x, int* disc_y) {
    if (r <= 0 || (x >= r && x < w - r) || (y >= r && y < h - r)) {
        return false;
    }
    *disc_x = x < r ? x : r + (x - (w - r));
    *disc_y = y < r ? y : r + (y - (h - r));
    return true;
}

// How much of pixel (x, y) the border covers: the band along the edges between the corners,
// the ring's quarters in them.
int border_coverage(int x, int y, int w, int h, int r, int width) {
    int dx = 0, dy = 0;
    if (in_corner(x, y, w, h, r, &dx, &dy)) {
        return disc_coverage(dx, dy, r, width);
    }
    return (x < width || x >= w - width || y < width || y >= h - width) ? 255 : 0;
}

// `over` laid on `under`, both straight (not premultiplied) colours.
Color composite(Color over, Color under) {
    const int a_over = over.a, a_under = under.a * (255 - over.a) / 255;
    const int a = a_over + a_under;
    if (a == 0) {
        return {0, 0, 0, 0};
    }
    const auto mix = [&](int o, int u) {
        return static_cast<std::uint8_t>((o * a_over + u * a_under) / a);
    };
    return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b),
            static_cast<std::uint8_t>(a)};
}

Color with_coverage(Color c, int coverage) {
    return c.with_alpha(static_cast<std::uint8_t>(c.a * coverage / 255));
}
}  // namespace

SDL_Surface* PanelLook::rasterize() const {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // Each row is one colour of the gradient, taken at the row's middle.
        const Color row_colour =
            top == bottom
                ? top
                : lerp(top, bottom, (static_cast<float>(y) + 0.5f) / static_cast<float>(height));
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) +
                                                     y * surface->pitch);
        for (int x = 0; x < width; ++x) {
            int dx = 0, dy = 0;
            const int fill = in_corner(x, y, width, height, radius, &dx, &dy)
                                 ? disc_coverage(dx, dy, radius, 0)
                                 : 255;
            Color c = with_coverage(row_colour, fill);
            if (border_width > 0) {
                c = composite(with_coverage(border, border_coverage(x, y, width, height, radius,
                                                                    border_width)),
                              c);
            }
            row[x] = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) |
                     (std::uint32_t{c.g} << 8) | c.b;
        }
    }
    return surface;
}

std::size_t PanelLookHash::operator()(const PanelLook& look) const {
    const auto pack = [](Color c) {
        return (std::size_t{c.r} << 24) | (std::size_t{c.g} << 16) | (std::size_t{c.b} << 8) | c.a;
    };
    std::size_t h = static_cast<std::size_t>(look.width);
    for (std::size_t part :
         {static_cast<std::size_t>(look.height), static_cast<std::size_t>(look.radius),
          static_cast<std::size_t>(look.border_width), pack(look.top), pack(look.bottom),
          pack(look.border)}) {
        h = h * 1000003u ^ part;
    }
    return h;
}

}  // namespace tt
