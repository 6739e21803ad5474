/*
 * Lays out a pool of letter tiles as a grid and builds each tile from panels: a lip on the tile
 * object, a face as its child, and on the face the letter, a mark and a slash. add_letter_tiles
 * places a tile, gives it its look, then passes it to the caller. From then on the components
 * added here keep the look up to date, working from the letter and the `placed` test.
 */
#include "game/scene/LetterTileLook.hpp"

#include <string>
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
constexpr float canvas_middle = theme::canvas_width / 2;

// A slash through a zero, so that "0" and "O" read apart on a tile.
class ZeroSlash : public tt::ComponentOf<ZeroSlash> {
public:
    const tt::Text* letter = nullptr;
    tt::Object* slash = nullptr;

    void update() override {
        const bool zero = letter != nullptr && letter->text == "0";
        // Compares first, so set_active is called only when the letter changes to or from zero.
        if (slash != nullptr && slash->active_self() != zero) {
            slash->set_active(zero);
        }
    }
};

void add_look(tt::Object& tile, tt::Color letter_color,
              std::function<bool(const tt::Object& tile)> placed) {
    tt::Image& lip = tile.add<tt::Image>(tile_lip);
    lip.corner_radius = 22;
    lip.outline = tile_edge;
    lip.outline_width = 3;
    tt::Object& face = tile.add_child("Face");
    // The bottom inset is the larger one, 10 pixels against 3, which leaves the lip showing below
    // the face.
    face.rect = {{0, 0}, {1, 1}, {face_inset, face_inset}, {-face_inset, -tile_lip_height}};
    tt::Image& face_panel = face.add<tt::Image>(tile_face);
    face_panel.corner_radius = 19;
    face_panel.gradient_bottom = tile_face_bottom;
    face_panel.raycast_target = false;
    tt::Text& letter = widgets::label(face, "Label", "-", {{0, 0}, {1, 1}, {4, 2}, {-4, -8}},
                                      letter_size, letter_color);
    tt::Image& mark = widgets::panel(face, "PlacedMark", {{0.25f, 1}, {0.75f, 1}, {0, -8}, {0, -2}},
                                     placed_mark, 3);
    mark.raycast_target = false;
    mark.object().set_active(false);
    tt::Image& slash = widgets::panel(
        face, "ZeroSlash", widgets::box(0.5f, 0.5f, 7.0f, 58.0f, 0, -3), letter_color, 3);
    slash.raycast_target = false;
    slash.object().transform.rotation = 35.0f;
    slash.object().set_active(false);
    // Sits on the face and not on the slash, which starts inactive and couldn't wake itself.
    auto& zero = face.add<ZeroSlash>();
    zero.letter = &letter;
    zero.slash = &slash.object();

    FadeGroup panels;
    panels.add(lip);
    panels.add(face_panel);
    panels.add(mark);
    panels.add(slash);
    // The letter stays out of the group, since the group follows its opacity.
    tile.add<TileFade>(letter, std::move(panels));
    tile.add<PlacedTileLook>(std::move(placed), face, mark.object(), tile_lip_height, face_inset);
}

}  // namespace

void add_letter_tiles(tt::Object& pool, const PoolGrid& grid, const std::string& prefix,
                      tt::Color letter_color,
                      const std::function<bool(const tt::Object& tile)>& placed,
                      const std::function<void(tt::Object& tile)>& each) {
    // Goes back half the span between the outer centres: 5 columns with a pitch of 100 start 200
    // pixels left of the middle.
    const float first_x = canvas_middle - static_cast<float>(grid.columns - 1) * grid.pitch / 2;
    for (int r = 0; r < grid.rows; ++r) {
        for (int c = 0; c < grid.columns; ++c) {
            // Indexes run row by row: with 6 columns, the third tile of the second row is 8.
            tt::Object& tile = pool.add_child(prefix + std::to_string(r * grid.columns + c));
            // Anchored at the pool's top-left corner: its position is its centre's place.
            tile.rect = {{0, 0}, {0, 0}, grid.tile_size * -0.5f, grid.tile_size * 0.5f};
            tile.transform.position = {first_x + static_cast<float>(c) * grid.pitch,
                                       grid.first_row_y + static_cast<float>(r) * grid.pitch, 0};
            tile.transform.scale = grid.scale;
            add_look(tile, letter_color, placed);
            // Called last, so the caller finds the look's children and components in place. It
            // must hold a function: an empty std::function throws when called.
            each(tile);
        }
    }
}

}  // namespace game
