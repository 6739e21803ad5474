#pragma once

#include <SDL.h>

#include <vector>

#include "engine/Math.hpp"
#include "engine/Object.hpp"
#include "engine/render/UprightPainter.hpp"

namespace tt {

// The look of a plain panel.
struct PanelStyle {
    Color top;                  // fill at the top edge
    Color bottom;               // fill at the bottom edge (the same as top for a flat panel)
    float corner_radius = 0;    // canvas pixels
    Color outline{0, 0, 0, 0};  // drawn when its alpha and width are above zero
    float outline_width = 0;
};

// Draws shapes and textures given in an object's own frame (origin at its centre, canvas
// pixels), mapped to the canvas by the object's world matrix, so rotation and scale apply to
// everything. Upright shapes go to the UprightPainter; turned ones collect into one
// vertex list that goes out in a single call before the next texture or upright shape, or at
// the end of the frame. The lists keep their memory from frame to frame.
class Painter {
public:
    explicit Painter(SDL_Renderer* sdl) : sdl_(sdl), upright_(sdl) {}

    // Reads the output scale once per frame (output pixels per canvas pixel).
    void begin_frame();
    float pixel_scale() const { return pixel_scale_; }

    void panel(const Affine& m, RectF rect, const PanelStyle& style);
    void quad(const Affine& m, RectF rect, Color color);
    // The texture stretched over `rect`, tinted by `tint`.
    void texture(SDL_Texture* texture, const Affine& m, RectF rect, Color tint);
    // Sends the collected shapes.
    void flush();

private:
    // Draws an upright panel through the upright painter; false when `m` turns or mirrors.
    bool upright_panel(const Affine& m, RectF rect, const PanelStyle& style);
    // The outline of a rounded rectangle, clockwise from the top left corner.
    void trace(RectF rect, float radius, int segments);
    void add_vertex(const Affine& m, Vec2 p, Color color);
    void fill(const Affine& m, RectF rect, float radius, int segments, Color top, Color bottom);
    void ring(const Affine& m, RectF rect, float radius, int segments, float width, Color color);

    SDL_Renderer* sdl_;
    UprightPainter upright_;
    float pixel_scale_ = 1.0f;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Vec2> outer_;  // scratch outlines
    std::vector<Vec2> inner_;
};

}  // namespace tt
