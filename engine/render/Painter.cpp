#include "engine/render/Painter.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tt {

namespace {
// Segments per rounded corner: smooth at the largest radii the game uses.
constexpr int corner_segments = 8;

// Cosine and sine of the quarter circle's segment ends, computed once.
const std::array<Vec2, corner_segments + 1>& quarter_circle() {
    static const auto table = [] {
        std::array<Vec2, corner_segments + 1> points{};
        for (int i = 0; i <= corner_segments; ++i) {
            const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 2 /
                                static_cast<float>(corner_segments);
            points[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return points;
    }();
    return table;
}

SDL_Color sdl_color(Color c) {
    return {c.r, c.g, c.b, c.a};
}

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}
}  // namespace

void Painter::begin_frame() {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    pixel_scale_ = sy > 0.0f ? sy : 1.0f;
    upright_.set_pixel_scale(pixel_scale_);
}

bool Painter::upright_panel(const Affine& m, RectF rect, const PanelStyle& style) {
    if (std::fabs(m.b) > 1e-6f || std::fabs(m.c) > 1e-6f || m.a <= 0 || m.d <= 0) {
        return false;
    }
    flush();
    const float sx = m.a * pixel_scale_, sy = m.d * pixel_scale_;
    const Vec2 corner = m.apply({rect.x, rect.y}) * pixel_scale_;
    const RectF box{corner.x, corner.y, rect.w * sx, rect.h * sy};
    const float scale = std::min(sx, sy);
    if (style.top.a > 0 || style.bottom.a > 0) {
        upright_.fill(box, style.corner_radius * scale, style.top, style.bottom);
    }
    if (style.outline.a > 0 && style.outline_width > 0) {
        upright_.ring(box, style.corner_radius * scale, style.outline_width * scale, style.outline);
    }
    return true;
}

void Painter::trace(RectF rect, float radius, int segments) {
    outer_.clear();
    if (segments == 0) {
        outer_.push_back({rect.x, rect.y});
        outer_.push_back({rect.x + rect.w, rect.y});
        outer_.push_back({rect.x + rect.w, rect.y + rect.h});
        outer_.push_back({rect.x, rect.y + rect.h});
        return;
    }
    const auto& arc = quarter_circle();
    // Corner centres clockwise from top left, each swept a quarter turn from its start angle.
    const Vec2 centres[4] = {{rect.x + radius, rect.y + radius},
                             {rect.x + rect.w - radius, rect.y + radius},
                             {rect.x + rect.w - radius, rect.y + rect.h - radius},
                             {rect.x + radius, rect.y + rect.h - radius}};
    // Starting directions: left, up, right, down; each corner turns clockwise by 90 degrees.
    const Vec2 start[4] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 s = start[corner];
        const Vec2 perpendicular{-s.y, s.x};  // the clockwise quarter turn of s (y down)
        for (const Vec2& cs : arc) {
            const Vec2 dir = s * cs.x + perpendicular * cs.y;
            outer_.push_back(centres[corner] + dir * radius);
        }
    }
}

void Painter::add_vertex(const Affine& m, Vec2 p, Color color) {
    const Vec2 w = m.apply(p);
    vertices_.push_back({{w.x, w.y}, sdl_color(color), {0, 0}});
}

void Painter::fill(const Affine& m, RectF rect, float radius, int segments, Color top,
                   Color bottom) {
    trace(rect, radius, segments);
    const int base = static_cast<int>(vertices_.size());
    auto shade = [&](Vec2 p) {
        return top == bottom ? top : lerp(top, bottom, (p.y - rect.y) / rect.h);
    };
    // A fan around the centre: a vertical gradient is linear in y, so the triangles carry it
    // exactly.
    const Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    add_vertex(m, centre, shade(centre));
    for (const Vec2& p : outer_) {
        add_vertex(m, p, shade(p));
    }
    const int n = static_cast<int>(outer_.size());
    for (int i = 0; i < n; ++i) {
        indices_.insert(indices_.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
    }
}

void Painter::ring(const Affine& m, RectF rect, float radius, int segments, float width,
                   Color color) {
    const float inset = std::min(width, std::min(rect.w, rect.h) / 2);
    trace({rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset},
          std::max(radius - inset, 0.0f), segments);
    inner_.swap(outer_);
    trace(rect, radius, segments);
    const int base = static_cast<int>(vertices_.size());
    const int n = static_cast<int>(outer_.size());
    for (int i = 0; i < n; ++i) {
        add_vertex(m, outer_[static_cast<std::size_t>(i)], color);
        add_vertex(m, inner_[static_cast<std::size_t>(i)], color);
    }
    for (int i = 0; i < n; ++i) {
        const int o0 = base + 2 * i, i0 = o0 + 1;
        const int o1 = base + 2 * ((i + 1) % n), i1 = o1 + 1;
        indices_.insert(indices_.end(), {o0, o1, i1, o0, i1, i0});
    }
}

void Painter::panel(const Affine& m, RectF rect, const PanelStyle& style) {
    if (rect.w <= 0 || rect.h <= 0 || upright_panel(m, rect, style)) {
        return;
    }
    const float radius = std::clamp(style.corner_radius, 0.0f, std::min(rect.w, rect.h) / 2);
    const int segments = radius > 0 ? corner_segments : 0;
    if (style.top.a > 0 || style.bottom.a > 0) {
        fill(m, rect, radius, segments, style.top, style.bottom);
    }
    if (style.outline.a > 0 && style.outline_width > 0) {
        ring(m, rect, radius, segments, style.outline_width, style.outline);
    }
}

void Painter::quad(const Affine& m, RectF rect, Color color) {
    if (upright_panel(m, rect, {color, color})) {
        return;
    }
    const int base = static_cast<int>(vertices_.size());
    add_vertex(m, {rect.x, rect.y}, color);
    add_vertex(m, {rect.x + rect.w, rect.y}, color);
    add_vertex(m, {rect.x + rect.w, rect.y + rect.h}, color);
    add_vertex(m, {rect.x, rect.y + rect.h}, color);
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Painter::texture(SDL_Texture* texture, const Affine& m, RectF rect, Color tint) {
    if (tint.a == 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    flush();
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const Vec2 centre = m.apply({rect.x + rect.w / 2, rect.y + rect.h / 2});
    const float sx = length(m.a, m.b), sy = length(m.c, m.d);
    float w = rect.w * sx, h = rect.h * sy;
    const float degrees = std::atan2(m.b, m.a) * 180.0f / std::numbers::pi_v<float>;
    float x = centre.x - w / 2, y = centre.y - h / 2;
    if (std::fabs(degrees) < 0.01f) {
        // Upright: snap to whole output pixels, so a label drawn at its own size stays crisp.
        const float s = pixel_scale_;
        w = std::round(w * s) / s;
        h = std::round(h * s) / s;
        x = std::round(x * s) / s;
        y = std::round(y * s) / s;
    }
    const SDL_FRect dst{x, y, w, h};
    SDL_RenderCopyExF(sdl_, texture, nullptr, &dst, degrees, nullptr, SDL_FLIP_NONE);
}

void Painter::flush() {
    if (!indices_.empty()) {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace tt
