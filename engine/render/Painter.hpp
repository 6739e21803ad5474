#pragma once

#include <SDL.h>

#include <cstddef>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/FlattenedPanels.hpp"
#include "engine/render/PanelCache.hpp"
#include "engine/render/PictureCache.hpp"

namespace tt {

// The look of a plain panel.
struct PanelStyle {
    Color top;                  // fill at the top edge
    Color bottom;               // fill at the bottom edge (the same as top for a flat panel)
    float corner_radius = 0;    // canvas pixels
    Color outline{0, 0, 0, 0};  // drawn when its alpha and width are above zero
    float outline_width = 0;
    // Multiplies the whole look as it is drawn (a pressed control's darker face), so that the
    // look's cached texture serves both faces.
    Color shade{255, 255, 255, 255};
};

// Draws shapes and textures given in an object's own frame (origin at its centre, canvas
// pixels), mapped to the canvas by the object's world matrix, so rotation and scale apply to
// everything.
//
// A panel is one copy of its look's texture (PanelCache), made at the size it has on screen; a
// plain square box is one filled rectangle. Upright textures are plain copies, snapped to whole
// output pixels; turned labels and pictures are rotated copies. On the software renderer a
// turned panel of one colour is a list of filled pixel rows (TurnedRows), and neighbours of the
// same colour go out in one call; a graphics card draws it as two triangles instead.
// Other turned panels, and all boxes, become triangles that collect into one vertex list while
// they share a texture; long shapes are cut into near-square pieces, since the software renderer
// blends each triangle through a surface the size of its bounding box. The lists
// keep their memory from frame to frame, so a frame allocates nothing.
//
// On the software renderer a translucent upright panel that lies on the frame's backdrop (the
// largest opaque picture drawn so far at one texture pixel per output pixel, a screen's
// background), with nothing drawn there since, is copied from a texture of the two laid together
// once (FlattenedPanels): blending is the software renderer's dearest work, and such a panel
// (the letter pool's box, the photo's frame) would otherwise blend every pixel every frame.
class Painter {
public:
    explicit Painter(SDL_Renderer* sdl);

    // Reads the output scale once per frame (output pixels per canvas pixel).
    void begin_frame();
    // Sends what is collected and ages the panel textures.
    void end_frame();
    float pixel_scale() const { return pixel_scale_; }
    // SDL drawing calls of the frame so far (or of the last one, between frames).
    std::size_t draw_calls() const { return draw_calls_; }
    const PanelCache& panels() const { return panels_; }
    // Drops every texture it made; the next frame makes what it draws afresh.
    void clear_textures();

    void panel(const Affine& m, RectF rect, const PanelStyle& style);
    void quad(const Affine& m, RectF rect, Color color);
    // The texture stretched over `rect`, tinted by `tint`; `opaque` when it has no transparent
    // pixel, so that it may be copied without blending.
    void texture(SDL_Texture* texture, const Affine& m, RectF rect, Color tint,
                 bool opaque = false);
    // A picture's texture as texture() draws it; an opaque one drawn at its own pixel size
    // may become the backdrop.
    void picture(const UploadedPicture& picture, const Affine& m, RectF rect, Color tint,
                 bool opaque);

private:
    static bool upright(const Affine& m);
    // `rect` of the object's frame in output pixels, snapped to whole pixels (upright only).
    SDL_Rect output_box(const Affine& m, RectF rect) const;
    SDL_FRect canvas_rect(const SDL_Rect& pixels) const;
    // Where an upright texture is copied to: `rect` snapped to whole output pixels.
    SDL_FRect snapped(const Affine& m, RectF rect) const;
    // The output pixels that `canvas` (canvas pixels) touches.
    SDL_Rect touched(const SDL_FRect& canvas) const;
    // Notes what a drawing call covers, so that no panel is flattened onto what lies under it.
    void cover(const SDL_Rect& pixels);
    // Takes an opaque copy of a texture at its own pixel size as the backdrop when it is the
    // largest so far.
    void offer_backdrop(const Backdrop& copied);
    // The flattened texture of a panel at `box`, or null when it is not on a bare backdrop.
    SDL_Texture* flattened(const SDL_Rect& box, const PanelLook& look, SDL_Texture* texture,
                           Color tint, int edge, bool banded, bool flat);
    void copy(SDL_Texture* texture, const SDL_FRect& to, Color tint, bool opaque,
              const SDL_Rect* part = nullptr);
    // A large panel in three bands: the rows of its corners blended, the rows between them
    // filled (a flat panel), or copied without blending when nothing there is transparent, so
    // that the software renderer blends only where it must.
    void banded(SDL_Texture* texture, const SDL_Rect& box, int edge, Color tint, bool opaque_inside,
                bool flat);
    void fill(const SDL_FRect& to, Color color);
    // A turned rounded box of one colour into the batch of filled rows.
    void rows(const Affine& m, RectF rect, float radius, Color color);
    // A turned quad of the texture (or of plain colour when null) into the batch.
    void turned(SDL_Texture* texture, const Affine& m, RectF rect, Color tint);
    void flush();

    SDL_Renderer* sdl_;
    bool software_;  // the software renderer: rows for turned flat panels, not triangles
    PanelCache panels_;
    FlattenedPanels flattened_;
    Backdrop backdrop_;
    std::vector<SDL_Rect> covered_;  // output pixels drawn over the backdrop this frame
    float pixel_scale_ = 1.0f;
    std::size_t draw_calls_ = 0;
    SDL_Texture* batch_texture_ = nullptr;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    Color rows_color_;
    std::vector<SDL_FRect> rows_;
};

}  // namespace tt
