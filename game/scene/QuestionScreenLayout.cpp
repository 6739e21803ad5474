#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/core/Utf8.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Row.hpp"
#include "engine/ui/Text.hpp"
#include "game/hints/Podskazki.hpp"
#include "game/play/AllSymbolsScript.hpp"
#include "game/play/CurrCells.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/GridAnim.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/play/Zatemnenie.hpp"
#include "game/progress/Money_Move.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/progress/WinTable.hpp"
#include "game/scene/FadeGroup.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/LetterTileLook.hpp"
#include "game/scene/QuestionCounter.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/ObjectRotaotor.hpp"
#include "game/screens/SafeArea.hpp"
#include "game/screens/ScreenKeys.hpp"
#include "game/screens/SqueezeBelow.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/Locations.hpp"

// The question screen, portrait 1080 x 1920: a top bar with the counters, the cartoon's picture,
// the answer rows and the letter pool, then the solved-question overlay and popup above them.
namespace game {

namespace {

// --- the screen's measures, canvas pixels
constexpr float top_bar_y = 30.0f;
constexpr float photo_top = 170.0f;
constexpr float photo_height = 716.0f;  // 4:3 inside the frame, as the pictures are drawn
constexpr float photo_inset = 22.0f;    // the frame's rim around the picture
constexpr float answer_top = 900.0f;
constexpr float answer_height = 350.0f;
constexpr float row_pitch = 104.0f;
// A cell fits the tile it receives (the tile shrinks to 0.6 x 0.7 in a cell), and the longest
// word of the catalogues, 14 letters, still fits one row of the canvas.
constexpr float cell_width = 74.0f;
constexpr float cell_height = 88.0f;
constexpr float cell_spacing = 2.0f;
constexpr float tile_width = 116.0f;
constexpr float tile_height = 100.0f;
constexpr int pool_columns = 8;
constexpr int pool_rows = 4;
constexpr float pool_pitch = 128.0f;
constexpr float pool_first_row_y = 1330.0f;
constexpr float popup_centre_y = 1540.0f;  // the solved-question popup covers the pool
constexpr float pool_margin = 18.0f;
constexpr float pool_bottom = pool_first_row_y + static_cast<float>(pool_rows - 1) * pool_pitch +
                              tile_height * 1.15f / 2 + pool_margin;

constexpr tt::Color slot_fill{255, 255, 255, 46};
constexpr tt::Color slot_edge{255, 255, 255, 150};
constexpr tt::Color pill_fill{10, 18, 50, 120};

// The decoy alphabets: Russian capitals without Ё and Ъ (titles write Ё as Е and have no Ъ),
// and A to Z.
constexpr const char* russian_decoys = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЫЬЭЮЯ";
constexpr const char* english_decoys = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// A rectangle at (x, y) of the parent's top-left corner, w x h pixels.
// Under a notch the safe area loses some of the bottom too. When the pool would reach into it,
// the answer rows, the pool and the popup over it rise by as much, and the picture gives up that
// height, so that the whole screen stays inside the safe area.
float bottom_lift() {
    const tt::Platform& platform = tt::Engine::current().platform();
    const tt::RectF safe = platform.safe_area();
    const float safe_bottom = (safe.y + safe.h) / platform.canvas_pixels().y * theme::canvas_height;
    return std::max(0.0f, pool_bottom - safe_bottom);
}

// A whole number of coins, as the popup shows it.
std::string whole(float coins) {
    return std::to_string(static_cast<int>(coins));
}

tt::RectTransform at(float x, float y, float w, float h) {
    return {{0.0f, 0.0f}, {0.0f, 0.0f}, {x, y}, {x + w, y + h}};
}

tt::Object& box(tt::Object& parent, std::string name, tt::RectTransform rect) {
    tt::Object& object = parent.add_child(std::move(name));
    object.rect = rect;
    return object;
}

tt::Image& panel(tt::Object& object, tt::Color fill, float corner, bool catches_taps = false) {
    auto& image = object.add<tt::Image>(fill);
    image.corner_radius = corner;
    image.raycast_target = catches_taps;
    return image;
}

void build_top_bar(tt::Object& screen, GlobalScript& counters) {
    tt::Object& bar = box(screen, "TopBar", at(0, top_bar_y, theme::canvas_width, 120));

    // The screens' navigation binds this control.
    tt::Object& back = widgets::button(bar, "BackQuestButton", widgets::box(0, 0.5f, 120, 120, 90),
                                       theme::accent, 60);
    widgets::label(back, "BackQuestArrow", "◀", tt::RectTransform::stretch(), 60,
                   theme::on_accent_text);
    widgets::label(bar, "question_counter", "", widgets::box(0, 0.5f, 260, 80, 320))
        .object()
        .add<QuestionCounter>();

    counters.money_t_1 =
        &widgets::coin_counter(bar, "money_t_1", widgets::box(1, 0.5f, 220, 80, -390));
    counters.stars_t_1 =
        &widgets::star_counter(bar, "stars_t_1", widgets::box(1, 0.5f, 220, 80, -140));
    if (tt::Object* coin = bar.find("money_t_1_icon")) {
        coin->tag = "money icon";  // where the coins of a solved question fly to
    }
}

void build_photo(tt::Object& screen, tt::Object& safe_area, FirstGameScreen& board, float lift) {
    tt::Object& frame = box(screen, "PhotoFrame", at(70, photo_top, 940, photo_height - lift));
    // Under a notch the top bar moves down and the frame gives up height above the answer rows,
    // which stay where the pool below them needs them.
    auto& squeeze = frame.add<SqueezeBelow>();
    squeeze.leader = &safe_area;
    squeeze.top = photo_top;
    squeeze.bottom = photo_top + photo_height - lift;
    squeeze.centre_x = theme::canvas_width / 2;
    squeeze.width = 940;
    tt::Image& back = panel(frame, theme::panel, 44);
    back.outline = theme::accent;
    back.outline_width = 8;
    tt::Object& photo = box(frame, "currCartoonsPhoto", tt::RectTransform::stretch(photo_inset));
    board.currCartoonsPhoto = &photo.add<tt::Image>();
    board.currCartoonsPhoto->corner_radius = 28;
    board.currCartoonsPhoto->raycast_target = false;
    // The largest box a cartoon's picture is shown in (the single-list screen's is the same), so
    // that a larger picture is shrunk once when it is decoded, not every frame it is drawn.
    tt::Engine::current().resources().show_within(
        {940 - 2 * photo_inset, photo_height - 2 * photo_inset});
}

void build_answer_rows(tt::Object& screen, FirstGameScreen& board, float lift) {
    // The rows' container is the shake object: the flag "false" shakes all rows at once.
    tt::Object& grid =
        box(screen, "GridAnim", at(0, answer_top - lift, theme::canvas_width, answer_height));
    grid.add<GridAnim>();
    widgets::shake_on_wrong_row(grid);

    const float middle = answer_height / 2;
    auto row = [&grid](std::string name, float centre_y) {
        tt::Object& object =
            box(grid, std::move(name),
                at(0, centre_y - cell_height / 2, theme::canvas_width, cell_height));
        object.add<tt::Row>().spacing = cell_spacing;
        return &object;
    };
    board.CurrCellsGrid = row("CurrCellsGrid", middle);
    board.CurrCellsGrid1 = row("CurrCellsGrid1", middle - row_pitch / 2);
    board.CurrCellsGrid2 = row("CurrCellsGrid2", middle + row_pitch / 2);
    board.CurrCellsGridUp2 = row("CurrCellsGridUp2", middle - row_pitch);
    board.CurrCellsGridMiddle = row("CurrCellsGridMiddle", middle);
    board.CurrCellsGridDown2 = row("CurrCellsGridDown2", middle + row_pitch);

    // The cell template: a light, rounded slot; copies are made into the rows per question.
    tt::Object& cell =
        box(screen, "CurrCellPref", tt::RectTransform::sized(cell_width, cell_height));
    cell.add<CurrCells>();
    tt::Image& slot = panel(cell, slot_fill, 16);
    slot.outline = slot_edge;
    slot.outline_width = 3;
    cell.set_active(false);
    board.CurrCellPref = &cell;
}

void build_letter_pool(tt::Object& screen, FirstGameScreen& board, float lift) {
    const float first_row_y = pool_first_row_y - lift;
    const float pool_width =
        static_cast<float>(pool_columns - 1) * pool_pitch + tile_width + 2 * pool_margin;
    const float pool_height =
        static_cast<float>(pool_rows - 1) * pool_pitch + tile_height * 1.15f + 2 * pool_margin;
    const float pool_left = (theme::canvas_width - pool_width) / 2;
    const float pool_top = first_row_y - tile_height * 1.15f / 2 - pool_margin;
    panel(box(screen, "PoolPanel", at(pool_left, pool_top, pool_width, pool_height)), pill_fill,
          theme::corner);

    // The pool's container fills the canvas at the world origin, unscaled and unrotated, and
    // each tile is anchored at its top-left corner: a tile's position is then its world
    // position, so the home a tile records in world coordinates is also its local position.
    tt::Object& pool = box(screen, "LettersPool", tt::RectTransform::stretch());
    const PoolGrid grid{pool_columns,
                        pool_rows,
                        pool_pitch,
                        first_row_y,
                        {tile_width, tile_height},
                        AllSymbolsScript::pool_scale};
    add_letter_tiles(
        pool, grid, "Tile_", AllSymbolsScript::pool_color,
        [](const tt::Object& tile) {
            const auto* script = tile.get<AllSymbolsScript>();
            return script != nullptr && script->state != 0;
        },
        [&board](tt::Object& tile) { board.AllSymbols.push_back(&tile.add<AllSymbolsScript>()); });
    for (const std::string& letter : tt::utf8_characters(russian_decoys)) {
        board.Letters.push_back(letter);
    }
    for (const std::string& letter : tt::utf8_characters(english_decoys)) {
        board.Letters_Eng.push_back(letter);
    }
}

void build_catalogues(tt::Object& screen, FirstGameScreen& board) {
    tt::Object& holders = box(screen, "Catalogues", tt::RectTransform::stretch());
    for (int location = 1; location <= locations::count; ++location) {
        tt::Object& holder = holders.add_child("_" + std::to_string(location) + "Loc");
        holder.add<LocationCatalogue>(location);
        board.catalogue_holders[static_cast<std::size_t>(location - 1)] = &holder;
    }
}

void build_overlay(tt::Object& parent, FirstGameScreen& board) {
    tt::Object& overlay = box(parent, "Zatemnenie", tt::RectTransform::stretch());
    panel(overlay, {8, 12, 36, 205}, 0, true);
    tt::Text& win_text = widgets::label(overlay, "win_text", TextKey::correct,
                                        at(60, 430, 960, 130), 104, theme::accent);
    win_text.shadow = true;
    auto& zatemnenie = overlay.add<Zatemnenie>();
    zatemnenie.cartoon_name =
        &widgets::label(overlay, "cartoon_name", "", at(60, 580, 960, 300), 92, theme::light_text);
    zatemnenie.cartoon_name->wrap = true;
    zatemnenie.cartoon_name->shadow = true;

    // "exit" fades the whole overlay out over its half second; it comes back as built.
    auto& animator = overlay.add<tt::Animator>();
    auto look = std::make_shared<FadeGroup>(FadeGroup::of(overlay));
    tt::Object* owner = &overlay;
    animator.bind("exit", [look, owner](bool exiting) {
        tt::Tweens& tweens = tt::Engine::current().tweens();
        tweens.kill(*owner);
        if (exiting) {
            tweens.custom(*owner, 0.5f, tt::Ease::OutQuad, [look](float t) { look->apply(1 - t); });
        } else {
            look->apply(1);
        }
    });
    overlay.set_active(false);
    board.zatemnenie = &overlay;
}

// The win decoration: slow rays behind the popup while a question stands solved.
void build_win_table(tt::Object& popup, float centre_y) {
    tt::Object& rays =
        widgets::sunburst(popup, "WinTable", centre_y / theme::canvas_height, 12, 1100.0f);
    rays.add<ObjectRotaotor>()._rotationSpeed = 20;
    rays.add<WinTable>();
    tt::Object* shown = &rays;
    // The rays keep their object active (its frame step follows the flag) and show through
    // their children.
    rays.add<tt::Animator>().bind("win", [shown](bool on) {
        for (const auto& child : shown->children()) {
            child->set_active(on);
        }
    });
    for (const auto& child : rays.children()) {
        child->set_active(false);
    }
}

// A coin of the pay: copies fly from the popup's coin to the coin counter.
void build_flying_coin(tt::Object& popup, WinPopUp& win_popup) {
    tt::Object& coin = box(popup, "money", tt::RectTransform::sized(100, 100));
    tt::Image& face = panel(coin, theme::accent, 50);
    face.outline = theme::accent_dark;
    face.outline_width = 8;
    widgets::label(coin, "money_sign", "$", tt::RectTransform::stretch(), 60, theme::accent_dark);
    coin.add<Money_Move>().scale_point = {0.5f, 0.5f, 1};
    coin.set_active(false);
    win_popup.money = &coin;
}

void build_win_popup(tt::Object& parent, Actions& actions, float lift) {
    const float centre_y = popup_centre_y - lift;
    // The popup's object stays active, so that it follows WinPopUp.start; the flag "start"
    // shows and hides its card.
    tt::Object& popup = box(parent, "WinPopUp", tt::RectTransform::stretch());
    auto& animator = popup.add<tt::Animator>();
    auto& win_popup = popup.add<WinPopUp>();
    actions.add("WinPopUp.OK_Button", [&win_popup] { win_popup.OK_Button(); });
    actions.add("WinPopUp.Reward", [&win_popup] { win_popup.Reward(); });
    build_win_table(popup, centre_y);

    tt::Object& card = box(popup, "WinPopUpPanel", at(160, centre_y - 210, 760, 420));
    tt::Image& face = panel(card, {255, 255, 255, 255}, 56, true);
    face.gradient_bottom = {232, 236, 248, 255};
    face.outline = theme::accent;
    face.outline_width = 8;
    tt::Object& coin = box(card, "icon_coins", at(90, 60, 110, 110));
    panel(coin, theme::accent, 55).outline = theme::accent_dark;
    coin.get<tt::Image>()->outline_width = 8;
    // Marked as the coins that fly from it and the counters they fly to.
    widgets::label(coin, "icon_coins_sign", "$", tt::RectTransform::stretch(), 66,
                   theme::accent_dark);
    win_popup.icon_coins = &coin;
    win_popup.money_start_pos = &box(card, "money_start_pos", at(90, 60, 110, 110));
    win_popup.money_t =
        &widgets::label(card, "money_t", whole(WinPopUp::pay), at(210, 50, 220, 130),
                        theme::title_size, theme::panel_text);
    win_popup.text_coins = &win_popup.money_t->object();
    // The doubling control: a video for twice the pay.
    tt::Object& reward = widgets::button(card, "Reward", widgets::box(0, 0, 260, 120, 580, 115),
                                         theme::negative, 60);
    widgets::label(reward, "reward_t", "▶ x" + whole(WinPopUp::doubled_pay / WinPopUp::pay),
                   tt::RectTransform::stretch(10), theme::heading_size);
    widgets::bind(reward, actions, {"WinPopUp.Reward"});
    win_popup.but_reward = &reward;

    tt::Object& ok = box(card, "OK_Button", at(190, 240, 380, 130));
    tt::Image& ok_face = panel(ok, theme::positive, 65, true);
    ok_face.gradient_bottom = {58, 150, 70, 255};
    widgets::label(ok, "OK_Label", TextKey::ok, tt::RectTransform::stretch(), theme::heading_size,
                   theme::light_text);
    ok.add<tt::Button>().on_press = [ok_button = actions.at("WinPopUp.OK_Button"),
                                     next = actions.at("FirstGameScreen.NextCartoon")] {
        ok_button();
        next();
    };
    // Above the card, so that the coins fly over it.
    build_flying_coin(popup, win_popup);

    auto look = std::make_shared<FadeGroup>(FadeGroup::of(card));
    tt::Object* shown = &card;
    animator.bind("start", [look, shown](bool open) {
        shown->takes_input = open;  // the fading card takes no second OK
        tt::Tweens& tweens = tt::Engine::current().tweens();
        tweens.kill(*shown);
        if (open) {
            look->apply(1);
            shown->set_active(true);
            shown->transform.scale = {0.6f, 0.6f, 1};
            tweens.scale(*shown, {1, 1, 1}, 0.35f, tt::Ease::OutBack);
            return;
        }
        tweens.custom(*shown, 0.25f, tt::Ease::InQuad, [look, shown](float t) {
            look->apply(1 - t);
            shown->transform.scale = {1 - 0.2f * t, 1 - 0.2f * t, 1};
            if (t >= 1) {
                shown->set_active(false);
                look->apply(1);
            }
        });
    });
    card.set_active(false);
}

void register_actions(Actions& actions, FirstGameScreen& board) {
    actions.add("FirstGameScreen.RefreshCartoons", [&board] { board.RefreshCartoons(); });
    actions.add("FirstGameScreen.Win_PopUp", [&board] { board.Win_PopUp(); });
    actions.add("FirstGameScreen.NextCartoon", [&board] { board.NextCartoon(); });
    actions.add("FirstGameScreen.ReturnToHome", [&board] { board.ReturnToHome(); });
}

}  // namespace

void build_question_screen(SceneContext& context) {
    tt::Object& screen = *context.questions_ui;

    // The game state comes first in the scene (build_panels); the question screen sets its
    // first counters. Its other counters (money_t_2, money_t_3, stars_t_2, stars_t_3) are the
    // menu's and the location list's, which set them when they build their bars.
    GlobalScript& counters = *context.canvas.get_in_children<GlobalScript>();

    tt::Object& screen_object = box(screen, "FirstGameScreen", tt::RectTransform::stretch());
    auto& board = screen_object.add<FirstGameScreen>();
    register_actions(context.actions, board);
    build_catalogues(screen_object, board);

    // Only the top bar follows the safe area: the pool's container must stay at the canvas
    // origin (see build_letter_pool), so the pool is laid out where the safe area lets it be,
    // and the picture frame makes room.
    tt::Object& safe_area = box(screen, "QuestionsSafeArea", tt::RectTransform::stretch());
    safe_area.add<SafeArea>();
    build_top_bar(safe_area, counters);
    const float lift = bottom_lift();
    build_photo(screen, safe_area, board, lift);
    build_answer_rows(screen, board, lift);
    build_letter_pool(screen, board, lift);

    // The hints panel: the tiles find it by this name; the hint controls go inside it.
    tt::Object& hints = box(screen, "UI Questions", tt::RectTransform::stretch());
    board.podskazki = &hints;
    build_hints(context, hints, hints.add<Podskazki>());

    // The overlay and the popup sit above the panels, not inside the question screen: their
    // routines (the overlay's exit, the lock lifted after OK) must run to the end even when the
    // end of a location switches the screen away meanwhile.
    build_overlay(context.canvas, board);
    build_win_popup(context.canvas, context.actions, lift);

    // On a desktop the keyboard spells the title too, and Escape leaves as the back control does.
    auto& keys = screen_object.add<ScreenKeys>();
    keys.type_on(board);
    keys.back = screen.find("BackQuestButton");
}

}  // namespace game
