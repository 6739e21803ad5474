/*
 * Builds the quick-play screen as a hidden child of the menu and wires its parts to one
 * GameScreen. That board is created first, because the picture, row and pool builders each store
 * pointers to their objects in it. The safe area follows with the back control, the heading and
 * the replay button, and the picture frame is then tied to it. Starting a round goes through a
 * named action, which must be registered before the replay button binds to it. The objects all
 * hang under the screen, so the pointers and captured references between them rely on the screen
 * staying whole.
 */
#include <string>

#include "engine/core/Animator.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Row.hpp"
#include "engine/ui/Text.hpp"
#include "game/play/GameScreen.hpp"
#include "game/play/GameScreenTile.hpp"
#include "game/play/OneLocationController.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/LetterTileLook.hpp"
#include "game/scene/RoundOverControl.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/SafeArea.hpp"
#include "game/screens/ScreenKeys.hpp"
#include "game/screens/SqueezeBelow.hpp"

// The single-list variant, portrait 1080 x 1920: a back control, the cartoon's picture, the
// revealed title, the answer rows and a pool of 16 tiles. It lies over the menu, which opens it.
namespace game {

namespace {
using widgets::box;

// Heights count down from the top of the 1920 high canvas: the picture takes 170 to 886, the title
// 910 to 1020 and the pair of answer rows 1032 to 1268. The gaps are as small as 12, so moving one
// band means checking its neighbours.
constexpr float photo_top = 170.0f;
constexpr float photo_height = 716.0f;
constexpr float name_top = 910.0f;
constexpr float rows_centre = 1150.0f;
constexpr float row_pitch = 124.0f;
// At this size nine cells take 9 * 104 + 8 * 6 = 984 of the 1080 wide canvas; a tenth would bring
// the row to 1094, past the edges.
constexpr float cell_width = 104.0f;
constexpr float cell_height = 112.0f;
constexpr float cell_spacing = 6.0f;
constexpr float tile_width = 116.0f;
constexpr float tile_height = 100.0f;
constexpr int pool_columns = 8;
constexpr int pool_rows = 2;
// Distance between tile centres both across and down: tiles 116 wide keep 12 between them before
// any scaling, and the second row is centred at 1480 + 128 = 1608.
constexpr float pool_pitch = 128.0f;
constexpr float pool_first_row_y = 1480.0f;

// The variant's titles are Russian only, and so are its decoys.
constexpr const char* decoys = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЫЬЭЮЯ";

// Places a rectangle by its top left corner, measured from the parent's top left corner. Both
// anchors are that corner, so the size stays fixed when the parent's size changes. at(70, 170,
// 940, 716) spans 70 to 1010 across and 170 to 886 down.
tt::RectTransform at(float x, float y, float w, float h) {
    return {{0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {x + w, y + h}};
}

// The frame is found again by its name when the squeeze is set up, so the name must stay the same
// in both places. The photo is inset by 22 to keep it off the frame's outline, and neither takes
// taps.
void build_picture(tt::Object& screen, GameScreen& board) {
    tt::Image& frame = widgets::panel(screen, "GameScreenPhotoFrame",
                                      at(70, photo_top, 940, photo_height), theme::panel, 44);
    frame.outline = theme::accent;
    frame.outline_width = 8;
    frame.raycast_target = false;
    tt::Object& photo = frame.object().add_child("CartoonPhoto");
    photo.rect = tt::RectTransform::stretch(22);
    board.CartoonPhoto = &photo.add<tt::Image>();
    board.CartoonPhoto->corner_radius = 28;
    board.CartoonPhoto->raycast_target = false;

    board.CartoonName = &widgets::label(screen, "CartoonName", "", at(40, name_top, 1000, 110),
                                        theme::title_size, theme::accent);
    board.CartoonName->shadow = true;
}

void build_rows(tt::Object& screen, GameScreen& board) {
    // The rows shake together after a wrong row.
    tt::Object& rows = screen.add_child("GameScreenRows");
    // Just high enough for two rows: 124 + 112 = 236, so the block runs from 1032 to 1268 around
    // its centre at 1150.
    const float rows_height = row_pitch + cell_height;
    rows.rect = at(0, rows_centre - rows_height / 2, theme::canvas_width, rows_height);
    widgets::shake_on_wrong_row(rows);
    board.rows_animation = rows.get<tt::Animator>();
    // offset_y moves a row's centre away from the middle of the block. For -62 the top is 118 - 62
    // - 56 = 0, and for 62 it is 124, which leaves 12 between the two rows.
    auto row = [&rows, rows_height](std::string name, float offset_y) {
        tt::Object& object = rows.add_child(std::move(name));
        object.rect =
            at(0, rows_height / 2 + offset_y - cell_height / 2, theme::canvas_width, cell_height);
        object.add<tt::Row>().spacing = cell_spacing;
        return &object;
    };
    // The single row sits at 62 to 174 inside the block and overlaps both rows of the pair, so
    // cells belong either in this one or in the other two, not in all three.
    board.CurrCellsGrid = row("GameScreenGrid", 0);
    board.CurrCellsGrid1 = row("GameScreenGrid1", -row_pitch / 2);
    board.CurrCellsGrid2 = row("GameScreenGrid2", row_pitch / 2);

    tt::Image& slot = widgets::panel(screen, "GameScreenCellPref",
                                     tt::RectTransform::sized(cell_width, cell_height),
                                     theme::light_text.with_alpha(46), 16);
    slot.outline = theme::light_text.with_alpha(150);
    slot.outline_width = 3;
    slot.raycast_target = false;
    // The board gets a pointer to this cell, which stays inactive so that it does not appear on
    // the screen itself.
    slot.object().set_active(false);
    board.CurrCellPref = &slot.object();
}

void build_pool(tt::Object& screen, GameScreen& board) {
    // Seven steps between eight columns, one tile and a margin of 18 on each side: 7 * 128 + 116 +
    // 36 = 1048, which leaves 16 of the canvas free left and right.
    const float pool_width = static_cast<float>(pool_columns - 1) * pool_pitch + tile_width + 36;
    const float pool_height = static_cast<float>(pool_rows - 1) * pool_pitch +
                              tile_height * GameScreenTile::pool_scale.y + 36;
    // Half a scaled tile and the 18 margin above the first row's centre. The height takes the same
    // scale, so panel and tiles stay aligned vertically when pool_scale.y changes.
    const float pool_top = pool_first_row_y - tile_height * GameScreenTile::pool_scale.y / 2 - 18;
    widgets::panel(screen, "GameScreenPoolPanel",
                   at((theme::canvas_width - pool_width) / 2, pool_top, pool_width, pool_height),
                   tt::Color{10, 18, 50, 120})
        .raycast_target = false;

    // At the world origin, unscaled: a tile's local position is its world position, so it can
    // jump straight onto a cell's.
    tt::Object& pool = screen.add_child("GameScreenPool");
    pool.rect = tt::RectTransform::stretch();
    const PoolGrid grid{pool_columns,
                        pool_rows,
                        pool_pitch,
                        pool_first_row_y,
                        {tile_width, tile_height},
                        GameScreenTile::pool_scale};
    add_letter_tiles(
        pool, grid, "GameScreenTile_", theme::panel_text,
        [](const tt::Object& tile) {
            // A tile that has no script counts as not placed.
            const auto* script = tile.get<GameScreenTile>();
            return script != nullptr && script->placed;
        },
        [&board](tt::Object& tile) {
            // The home position is recorded while the tile still lies in its pool place, before
            // play can move it. Tile and board then point at each other without owning one
            // another.
            auto& script = tile.add<GameScreenTile>();
            script.gs = &board;
            script.home = tile.transform.position;
            board.AllSymbols.push_back(&script);
        });
    // Split by character, not by byte, since each of these Cyrillic letters takes two bytes in
    // UTF-8. Ё and Ъ are not in the list.
    for (const std::string& letter : tt::utf8_characters(decoys)) {
        board.letters.push_back(letter);
    }
}

}  // namespace

// Needs context.menu_ui to be set. Other layouts can find the screen by the name GameScreenUI, and
// start a round by the action name, once this has run.
void build_single_list(SceneContext& context) {
    // Over the menu's own controls, which it covers while open: its background takes the taps.
    tt::Object& screen = context.menu_ui->add_child("GameScreenUI");
    screen.rect = tt::RectTransform::stretch();
    auto& background = screen.add<tt::Image>(theme::background_top);
    background.gradient_bottom = theme::background_bottom;

    tt::Object& board_object = screen.add_child("GameScreen");
    board_object.rect = tt::RectTransform::stretch();
    auto& board = board_object.add<GameScreen>();
    build_picture(screen, board);
    build_rows(screen, board);
    build_pool(screen, board);

    tt::Object& safe_area = screen.add_child("GameScreenSafeArea");
    safe_area.rect = tt::RectTransform::stretch();
    safe_area.add<SafeArea>();
    // Under a notch the back control and the title move down, and the picture gives up height
    // above the rows so that they never lie on it.
    auto& squeeze = screen.find("GameScreenPhotoFrame")->add<SqueezeBelow>();
    // These numbers repeat the frame's rectangle from build_picture: centre 540 and width 940 give
    // the same left edge at 70. A change to the frame has to be made in both places.
    squeeze.leader = &safe_area;
    squeeze.top = photo_top;
    squeeze.bottom = photo_top + photo_height;
    squeeze.centre_x = theme::canvas_width / 2;
    squeeze.width = 940;
    tt::Object& back = widgets::button(safe_area, "GameScreenBack", box(0, 0, 120, 120, 90, 90),
                                       theme::accent, 60);
    widgets::label(back, "GameScreenBackArrow", "◀", tt::RectTransform::stretch(), 60,
                   theme::on_accent_text);
    // This handler only hides the screen; it does not itself reset the board or its round.
    widgets::on_press(back, [&screen] { screen.set_active(false); });
    tt::Text& title = widgets::label(safe_area, "quick_play_title", TextKey::quick_play,
                                     box(0.5f, 0, 640, 120, 0, 90), theme::heading_size);
    title.shadow = true;

    auto& keys = board_object.add<ScreenKeys>();
    keys.type_on(board);
    // The pool shows a space as its own tile.
    keys.pool_tile_showing = [&board](std::string_view letter) -> tt::Object* {
        GameScreenTile* tile =
            board.pool_tile_showing(letter == " " ? GameScreen::space_letter : letter);
        return tile != nullptr ? &tile->object() : nullptr;
    };
    keys.back = &back;

    auto& catalogue = screen.add_child("OneLocationController").add<OneLocationController>();
    catalogue.gs = &board;
    // Registered here because the replay button below binds to this name, and Actions stops the
    // start-up on a name it does not know.
    context.actions.add("OneLocationController.StartGame", [&catalogue] { catalogue.StartGame(); });

    // Under the board once the round is over: a new round, as the menu's quick play starts it.
    tt::Object& again = widgets::button(safe_area, "quick_play_again",
                                        box(0.5f, 1.0f, 520, 130, 0, -110), theme::positive, 65);
    tt::Text& again_text = widgets::label(again, "quick_play_again_t", TextKey::play_again,
                                          tt::RectTransform::stretch(16), theme::heading_size);
    again_text.shadow = true;
    widgets::bind(again, context.actions, {"OneLocationController.StartGame"});
    again.set_active(false);
    // The watcher sits on the board's object and not on the button, so hiding the button does not
    // switch off the component that has to show it again. It goes by whether the board's
    // currCartoons is empty.
    auto& round_over = board_object.add<RoundOverControl>();
    round_over.board = &board;
    round_over.control = &again;
    // Closed last, once everything is wired, so the menu is what shows at the start.
    screen.set_active(false);
}

}  // namespace game
