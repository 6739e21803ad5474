#include "game/scene/LetterTileLook.hpp"

#include <utility>

#include "engine/ui/Image.hpp"
#include "game/scene/FadeGroup.hpp"
#include "game/scene/PlacedTileLook.hpp"
#include "game/scene/TileFade.hpp"
#include "game/scene/Widgets.hpp"

namespace game {

namespace {
constexpr tt::Color tile_face{255, 248, 236, 255};
constexpr tt::Color tile_face_bottom{240, 218, 196, 255};
constexpr tt::Color tile_edge{150, 86, 80, 255};
constexpr tt::Color tile_lip{212, 150, 128, 255};
constexpr tt::Color placed_mark{41, 103, 90, 255};
constexpr float tile_lip_height = 10.0f;
constexpr float face_inset = 3.0f;
constexpr float letter_size = 70.0f;
}  // namespace

tt::Text& build_letter_tile_look(tt::Object& tile, tt::Color letter_color,
                                 std::function<bool()> placed) {
    tt::Image& lip = tile.add<tt::Image>(tile_lip);
    lip.corner_radius = 22;
    lip.outline = tile_edge;
    lip.outline_width = 3;
    tt::Object& face = tile.add_child("Face");
    face.rect = {{0, 0}, {1, 1}, {face_inset, face_inset}, {-face_inset, -tile_lip_height}};
    tt::Image& face_panel = face.add<tt::Image>(tile_face);
    face_panel.corner_radius = 19;
    face_panel.gradient_bottom = tile_face_bottom;
    face_panel.raycast_target = false;
    tt::Text& letter = widgets::label(face, "Label", "-", tt::RectTransform::stretch(4),
                                      letter_size, letter_color);
    tt::Image& mark = widgets::panel(face, "PlacedMark", {{0.22f, 1}, {0.78f, 1}, {0, -14}, {0, -6}},
                                     placed_mark, 4);
    mark.raycast_target = false;
    mark.object().set_active(false);

    FadeGroup panels;
    panels.add(lip);
    panels.add(face_panel);
    panels.add(mark);
    tile.add<TileFade>(letter, std::move(panels));
    tile.add<PlacedTileLook>(std::move(placed), face, mark.object(), tile_lip_height, face_inset);
    return letter;
}

}  // namespace game
