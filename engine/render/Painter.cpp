/*
 * Turns panels, quads and textures, each placed by a matrix, into SDL drawing calls. Textures and
 * upright panels are issued at once, while turned panels and all quads wait in one of two batches,
 * filled rows or triangles. Whatever draws at once calls flush() first, and a change of batch,
 * texture or row colour flushes too, which keeps the drawing order. Issued calls report the pixels
 * they touch through cover(), and flattened() reads that list. A frame opens with begin_frame(),
 * which resets scale, backdrop and list, and closes with end_frame(), which sends what still
 * waits.
 */
#include "engine/render/Painter.hpp"

#include "engine/render/TurnedRows.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tt {

namespace {
// SDL scales canvas coordinates back to output pixels and cuts off the fraction; a hundredth
// of a pixel keeps a rounding error from moving an edge by a whole pixel.
constexpr float nudge = 0.01f;
// Upright panels of at least this many output pixels go out in three bands (see banded()).
constexpr int large_panel = 256 * 256;
// The most pieces a long turned shape is cut into.
constexpr int max_pieces = 16;
// Past this many drawing calls over the backdrop, no panel of the frame is flattened onto it:
// checking each panel against all of them would cost more than the blending it saves.
constexpr std::size_t max_covered = 96;

constexpr Color white{255, 255, 255, 255};

float length(float x, float y) {
    return std::sqrt(x * x + y * y);
}

SDL_Color sdl_color(Color c) {
    return {c.r, c.g, c.b, c.a};
}

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int whole(float v) {
    return static_cast<int>(std::lround(v));
}
}  // namespace

// When the renderer's info cannot be read, software_ stays false and the paths for a graphics card
// are taken.
Painter::Painter(SDL_Renderer* sdl) : sdl_(sdl), software_(false), panels_(sdl), flattened_(sdl) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void Painter::begin_frame() {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    // One factor serves both axes. It is a divisor in canvas_rect() and snapped(), so a scale of
    // zero falls back to 1.
    pixel_scale_ = sy > 0.0f ? sy : 1.0f;
    draw_calls_ = 0;
    backdrop_ = {};
    covered_.clear();
}

void Painter::end_frame() {
    // The flush comes before the ageing, because the waiting triangles may still refer to a cached
    // texture that ageing could drop.
    flush();
    panels_.end_frame();
    flattened_.end_frame();
}

void Painter::clear_textures() {
    panels_.clear();
    flattened_.clear();
}

// Demands positive scales as well as no rotation or skew, so a mirrored shape takes the turned
// path.
bool Painter::upright(const Affine& m) {
    return std::fabs(m.b) <= 1e-6f && std::fabs(m.c) <= 1e-6f && m.a > 0 && m.d > 0;
}

// Rounds the two edges rather than the size, so that panels sharing an edge meet without a gap. A
// box from 10.4 that is 5.2 wide ends at 15.6, giving pixels 10 to 16 and a width of 6.
SDL_Rect Painter::output_box(const Affine& m, RectF rect) const {
    const Vec2 corner = m.apply({rect.x, rect.y}) * pixel_scale_;
    const int x0 = whole(corner.x), y0 = whole(corner.y);
    const int x1 = whole(corner.x + rect.w * m.a * pixel_scale_);
    const int y1 = whole(corner.y + rect.h * m.d * pixel_scale_);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Reduces the style to a look in whole output pixels, moves what colour it can into a tint, then
// picks the cheapest way to draw it: rows, a plain fill, a flattened copy, bands, a single copy or
// triangles.
void Painter::panel(const Affine& m, RectF rect, const PanelStyle& style) {
    const bool has_fill = style.top.a > 0 || style.bottom.a > 0;
    const bool has_border = style.outline.a > 0 && style.outline_width > 0;
    if (rect.w <= 0 || rect.h <= 0 || (!has_fill && !has_border)) {
        return;
    }
    const bool straight = upright(m);
    const SDL_Rect box = straight ? output_box(m, rect) : SDL_Rect{};
    // For a turned matrix the scale along each axis is the length of that axis after mapping,
    // which rotation leaves unchanged.
    const float sx = straight ? m.a * pixel_scale_ : length(m.a, m.b) * pixel_scale_;
    const float sy = straight ? m.d * pixel_scale_ : length(m.c, m.d) * pixel_scale_;
    const int width = straight ? box.w : whole(rect.w * sx);
    const int height = straight ? box.h : whole(rect.h * sy);
    if (width <= 0 || height <= 0) {
        return;
    }
    const float scale = std::min(sx, sy);
    // A corner radius can be at most half the shorter side, or the corners would overlap: a 40 x
    // 21 panel allows 10.
    const int limit = std::min(width, height) / 2;
    PanelLook look{width,
                   height,
                   std::clamp(whole(style.corner_radius * scale), 0, limit),
                   0,
                   has_fill ? style.top : Color{0, 0, 0, 0},
                   has_fill ? style.bottom : Color{0, 0, 0, 0},
                   Color{0, 0, 0, 0}};
    if (has_border) {
        // A visible border is at least one pixel wide however small the scale. The inner max keeps
        // the clamp's bounds in order for a panel one pixel thick, whose limit is 0.
        look.border_width = std::clamp(whole(style.outline_width * scale), 1, std::max(limit, 1));
        look.border = style.outline;
    }
    if (!straight && software_ && !has_border && look.top == look.bottom) {
        rows(m, rect, style.corner_radius, look.top.times(style.shade));
        return;
    }
    const SDL_FRect to = canvas_rect(box);
    // A borderless look keeps its colour (flat) or its shared alpha (gradient) out of the
    // texture and takes it as a tint, so that tiles of every colour and fading panels share one.
    Color tint = white;
    // A square flat box needs no texture at all. Otherwise the look becomes white and its colour
    // moves to the tint, so a red and a blue tile of one size and radius find the same cache
    // entry.
    if (!has_border && look.top == look.bottom) {
        if (look.radius == 0 && straight) {
            fill(to, look.top.times(style.shade));
            return;
        }
        tint = look.top;
        look.top = look.bottom = white;
    } else if (!has_border && look.top.a == look.bottom.a) {
        tint = white.with_alpha(look.top.a);
        look.top = look.top.with_alpha(255);
        look.bottom = look.bottom.with_alpha(255);
    }
    // The shade goes into the tint after the look is settled, so it never affects which texture is
    // looked up.
    tint = tint.times(style.shade);
    std::uint64_t build = 0;
    SDL_Texture* texture = panels_.get(look, &build);
    if (texture == nullptr) {
        return;
    }
    if (straight) {
        // Speaks only of the area away from the rounded corners, whose pixels are partly
        // transparent even when all colours are opaque. Hence the further test for a zero radius
        // wherever the whole box must be opaque.
        const bool opaque_inside = tint.a == 255 && look.top.a == 255 && look.bottom.a == 255 &&
                                   (!has_border || look.border.a == 255);
        // The larger of the two, so that the middle band holds neither corner pixels nor the top
        // and bottom border.
        const int edge = std::max(look.radius, look.border_width);
        // The middle band must have at least one row and the outer ones must not be empty. A 400 x
        // 200 box, 80000 pixels, is large enough.
        const bool in_bands = box.w * box.h >= large_panel && box.h > 2 * edge && edge > 0;
        const bool flat = !has_border && look.top == white;
        // An opaque square panel is left out, since it is copied without blending anyway.
        if (SDL_Texture* laid = !(opaque_inside && look.radius == 0)
                                    ? flattened(box, look, texture, tint, edge, in_bands, flat)
                                    : nullptr) {
            copy(laid, to, white, true);
        } else if (in_bands) {
            banded(texture, box, edge, tint, opaque_inside, flat);
        } else if (opaque_inside && look.radius == 0) {
            copy(texture, to, tint, true);
            // Only an untinted copy leaves the texture's own pixels on the screen. The offer
            // follows the copy, because copy() lists the box as covered and a backdrop that is
            // taken over empties that list.
            if (tint == white) {
                offer_backdrop({texture, build, true, box});
            }
        } else {
            copy(texture, to, tint, false);
        }
    } else {
        turned(texture, m, rect, tint);
    }
}

SDL_Texture* Painter::flattened(const SDL_Rect& box, const PanelLook& look, SDL_Texture* texture,
                                Color tint, int edge, bool banded, bool flat) {
    if (!software_ || backdrop_.texture == nullptr || covered_.size() > max_covered) {
        return nullptr;
    }
    SDL_Rect inside{};
    // An intersection as large as the box means that the box lies wholly within the backdrop; a
    // panel reaching past its edge is refused.
    if (SDL_IntersectRect(&box, &backdrop_.box, &inside) == SDL_FALSE || inside.w != box.w ||
        inside.h != box.h) {
        return nullptr;
    }
    for (const SDL_Rect& drawn : covered_) {
        if (SDL_HasIntersection(&drawn, &box) == SDL_TRUE) {
            return nullptr;
        }
    }
    return flattened_.get(backdrop_, box, look, texture, tint, edge, banded, flat);
}

// Upright quads join the triangle batch too, so a run of them goes out in one call.
void Painter::quad(const Affine& m, RectF rect, Color color) {
    if (rect.w > 0 && rect.h > 0 && color.a > 0) {
        turned(nullptr, m, rect, color);
    }
}

void Painter::texture(SDL_Texture* texture, const Affine& m, RectF rect, Color tint, bool opaque) {
    if (tint.a == 0 || rect.w <= 0 || rect.h <= 0) {
        return;
    }
    if (!upright(m)) {
        // A turned label or picture is a rotated copy: the software renderer smooths those,
        // where its triangles would sample the letters' edges hard.
        flush();
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        // SDL turns the copy about the middle of its target, so the target is the unrotated box
        // placed around the mapped centre.
        const Vec2 centre = m.apply({rect.x + rect.w / 2, rect.y + rect.h / 2});
        const float w = rect.w * length(m.a, m.b), h = rect.h * length(m.c, m.d);
        const SDL_FRect to{centre.x - w / 2, centre.y - h / 2, w, h};
        SDL_RenderCopyExF(sdl_, texture, nullptr, &to,
                          std::atan2(m.b, m.a) * 180.0 / std::numbers::pi, nullptr, SDL_FLIP_NONE);
        ++draw_calls_;
        // Its corners, turned, stay within the circle around its centre.
        const float reach = length(w, h) / 2;
        cover(touched({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach}));
        return;
    }
    // A faded tint needs blending even when the texture has no transparent pixel.
    copy(texture, snapped(m, rect), tint, opaque && tint.a == 255);
}

// Unlike output_box(), this rounds the size on its own, so a label keeps one pixel size wherever
// it stands. At scale 2 a width of 10.3 becomes 21 output pixels, or 10.5 on the canvas.
SDL_FRect Painter::snapped(const Affine& m, RectF rect) const {
    // Snapped to whole output pixels, so that a label drawn at its own size stays crisp.
    const float s = pixel_scale_;
    const Vec2 centre = m.apply({rect.x + rect.w / 2, rect.y + rect.h / 2});
    const float w = std::round(rect.w * m.a * s) / s, h = std::round(rect.h * m.d * s) / s;
    return {std::round((centre.x - w / 2) * s) / s, std::round((centre.y - h / 2) * s) / s, w, h};
}

void Painter::picture(const UploadedPicture& picture, const Affine& m, RectF rect, Color tint,
                      bool opaque) {
    texture(picture.texture, m, rect, tint, opaque);
    // Tinted, turned or translucent pictures would not leave their own pixels on the screen, so
    // they cannot serve as the backdrop.
    if (!software_ || !opaque || tint != white || !upright(m)) {
        return;
    }
    // The pixels the copy landed on, as the software renderer cuts them.
    const SDL_FRect to = snapped(m, rect);
    const float s = pixel_scale_;
    const SDL_Rect box{static_cast<int>(to.x * s), static_cast<int>(to.y * s),
                       static_cast<int>(to.w * s), static_cast<int>(to.h * s)};
    int w = 0, h = 0;
    SDL_QueryTexture(picture.texture, nullptr, nullptr, &w, &h);
    // Equal sizes mean one texture pixel per output pixel; a stretched picture is not offered.
    if (w == box.w && h == box.h) {
        offer_backdrop({picture.texture, picture.serial, false, box});
    }
}

void Painter::offer_backdrop(const Backdrop& copied) {
    // On equal areas the later copy wins. Taking a new backdrop empties the list, since what was
    // drawn earlier is not on top of it. A smaller copy that is refused stays listed as covering
    // the old one.
    if (backdrop_.texture == nullptr ||
        copied.box.w * copied.box.h >= backdrop_.box.w * backdrop_.box.h) {
        backdrop_ = copied;
        covered_.clear();
    }
}

// Rounds outwards, so that a partly touched pixel counts. At scale 2, x 1.3 and width 2 run from
// 2.6 to 6.6 and give pixels 2 to 7.
SDL_Rect Painter::touched(const SDL_FRect& canvas) const {
    const float s = pixel_scale_;
    const auto x0 = static_cast<int>(std::floor(canvas.x * s));
    const auto y0 = static_cast<int>(std::floor(canvas.y * s));
    const auto x1 = static_cast<int>(std::ceil((canvas.x + canvas.w) * s));
    const auto y1 = static_cast<int>(std::ceil((canvas.y + canvas.h) * s));
    return {x0, y0, x1 - x0, y1 - y0};
}

void Painter::cover(const SDL_Rect& pixels) {
    // The list may grow to one entry past the limit and then stops. That extra entry is what tells
    // flattened() to give up.
    if (backdrop_.texture != nullptr && covered_.size() <= max_covered) {
        covered_.push_back(pixels);
    }
}

// Dividing by the scale and multiplying again can turn pixel 7 into 6.9999, which would be cut to
// 6; with the nudge it lands near 7.01 and is cut to 7.
SDL_FRect Painter::canvas_rect(const SDL_Rect& pixels) const {
    const float s = pixel_scale_;
    return {(static_cast<float>(pixels.x) + nudge) / s, (static_cast<float>(pixels.y) + nudge) / s,
            (static_cast<float>(pixels.w) + nudge) / s, (static_cast<float>(pixels.h) + nudge) / s};
}

void Painter::copy(SDL_Texture* texture, const SDL_FRect& to, Color tint, bool opaque,
                   const SDL_Rect* part) {
    flush();
    // Tint and blend mode stay with the texture between calls, so each copy sets them all afresh.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    // Opaque copies need no blending, which the software renderer skips gladly.
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl_, texture, part, &to);
    ++draw_calls_;
    cover(touched(to));
}

void Painter::banded(SDL_Texture* texture, const SDL_Rect& box, int edge, Color tint,
                     bool opaque_inside, bool flat) {
    // The bands meet without overlapping, because a row blended twice would show as a line. With a
    // 400 x 300 box and an edge of 12 they are 12, 276 and 12 rows high.
    const SDL_Rect top{0, 0, box.w, edge}, bottom{0, box.h - edge, box.w, edge};
    const SDL_Rect middle{0, edge, box.w, box.h - 2 * edge};
    copy(texture, canvas_rect({box.x, box.y, box.w, edge}), tint, false, &top);
    const SDL_FRect inside = canvas_rect({box.x, box.y + edge, box.w, middle.h});
    if (flat) {
        fill(inside, tint);
    } else {
        copy(texture, inside, tint, opaque_inside, &middle);
    }
    copy(texture, canvas_rect({box.x, box.y + box.h - edge, box.w, edge}), tint, false, &bottom);
}

void Painter::fill(const SDL_FRect& to, Color color) {
    flush();
    SDL_SetRenderDrawBlendMode(sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(sdl_, &to);
    ++draw_calls_;
    cover(touched(to));
}

void Painter::rows(const Affine& m, RectF rect, float radius, Color color) {
    // A batch of rows has a single colour, and waiting triangles must go out before any row joins,
    // so the two batches never wait together.
    if (!indices_.empty() || (!rows_.empty() && color != rows_color_)) {
        flush();
    }
    rows_color_ = color;
    turned_rows(m, rect, radius, pixel_scale_, rows_);
}

void Painter::turned(SDL_Texture* texture, const Affine& m, RectF rect, Color tint) {
    // The old batch is sent before batch_texture_ changes, since flush() draws with that member.
    if (!rows_.empty() || texture != batch_texture_) {
        flush();
        batch_texture_ = texture;
    }
    // Pieces along the longer side, each about as long as the shape is wide.
    const float across_x = rect.w * length(m.a, m.b), across_y = rect.h * length(m.c, m.d);
    const float longer = std::max(across_x, across_y), shorter = std::min(across_x, across_y);
    // A 300 x 50 shape is cut into 6 pieces of 50 each. A shape with no thickness stays whole,
    // which avoids dividing by zero.
    const int pieces = shorter > 0 ? std::clamp(whole(longer / shorter), 1, max_pieces) : 1;
    const bool along_x = across_x >= across_y;
    const SDL_Color colour = sdl_color(tint);
    for (int i = 0; i < pieces; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(pieces);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(pieces);
        // The piece's corners in the texture (u, v) and in the object's frame.
        const float u0 = along_x ? t0 : 0.0f, u1 = along_x ? t1 : 1.0f;
        const float v0 = along_x ? 0.0f : t0, v1 = along_x ? 1.0f : t1;
        // Indices count from the start of the shared list, so each piece starts at the current
        // vertex count.
        const int base = static_cast<int>(vertices_.size());
        for (const auto& [u, v] : {std::pair{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}}) {
            const Vec2 p = m.apply({rect.x + rect.w * u, rect.y + rect.h * v});
            vertices_.push_back({{p.x, p.y}, colour, {u, v}});
        }
        // Two triangles share the diagonal from the first to the third corner: with base 4 they
        // are 4, 5, 6 and 4, 6, 7.
        indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
}

// Sends whichever batch is waiting and does nothing when both are empty, so it may be called
// before any direct drawing.
void Painter::flush() {
    if (!rows_.empty()) {
        SDL_SetRenderDrawBlendMode(sdl_,
                                   rows_color_.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, rows_color_.r, rows_color_.g, rows_color_.b, rows_color_.a);
        SDL_RenderFillRectsF(sdl_, rows_.data(), static_cast<int>(rows_.size()));
        ++draw_calls_;
        // The whole batch is noted as one bounding box, which may claim pixels between the shapes
        // but keeps the covered list short.
        SDL_FRect bounds = rows_.front();
        for (const SDL_FRect& row : rows_) {
            SDL_UnionFRect(&bounds, &row, &bounds);
        }
        cover(touched(bounds));
        rows_.clear();
    }
    if (!indices_.empty()) {
        if (batch_texture_ != nullptr) {
            // The tint travels in the vertices, so one batch can mix colours. A tint left on the
            // texture by an earlier copy would multiply with it and is reset here.
            SDL_SetTextureColorMod(batch_texture_, 255, 255, 255);
            SDL_SetTextureAlphaMod(batch_texture_, 255);
            SDL_SetTextureBlendMode(batch_texture_, SDL_BLENDMODE_BLEND);
        } else {
            SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        }
        SDL_RenderGeometry(sdl_, batch_texture_, vertices_.data(),
                           static_cast<int>(vertices_.size()), indices_.data(),
                           static_cast<int>(indices_.size()));
        ++draw_calls_;
        float x0 = vertices_.front().position.x, x1 = x0;
        float y0 = vertices_.front().position.y, y1 = y0;
        for (const SDL_Vertex& v : vertices_) {
            x0 = std::min(x0, v.position.x), x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y), y1 = std::max(y1, v.position.y);
        }
        cover(touched({x0, y0, x1 - x0, y1 - y0}));
    }
    // Clearing keeps the capacity. batch_texture_ stays as it is, so the next shape with that
    // texture joins without another flush.
    vertices_.clear();
    indices_.clear();
}

}  // namespace tt
