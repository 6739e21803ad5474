/*
 * Builds the restart, information and language popups and the two-part curtain of the screen
 * transitions on the canvas, and gives the behaviours that work them pointers to the parts they
 * need later. build_popups is the way in: it fetches those behaviours and runs the four builders
 * once each, and the builders share small helpers for a card's title and message. Afterwards
 * control comes back through named actions, a press handler or the "start" flag of an animator;
 * nothing here runs every frame.
 */
#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/scene/FlagPictures.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/state/Localisations.hpp"

namespace game {

namespace {
using widgets::box;

tt::Text& card_title(tt::Object& card, std::string name, TextKey title) {
    return widgets::label(card, std::move(name), title,
                          box(0.5f, 0.0f, 760.0f, 110.0f, 0.0f, 95.0f), theme::heading_size,
                          theme::panel_text);
}

// A wrapped message of the card: a text of the table, or a label its behaviour writes.
template <class Words>
tt::Text& card_message(tt::Object& card, std::string name, Words words, tt::RectTransform rect) {
    tt::Text& text = widgets::label(card, std::move(name), std::move(words), rect, theme::body_size,
                                    theme::panel_text);
    text.wrap = true;
    return text;
}

void add_restart_popup(SceneContext& context, RestartLocations& restart) {
    widgets::Popup popup = widgets::popup(context.canvas, "pop_up_restart", 860.0f, 720.0f);
    // Only the address is stored, so the popup has to outlive its use by RestartLocations.
    restart.pop_up_restart = &popup.root;
    card_title(popup.card, "name_pop_up_t", TextKey::location_passed);
    tt::Text& trophy = widgets::label(popup.card, "pop_up_trophy", "★",
                                      box(0.5f, 0.3f, 200.0f, 160.0f), 150.0f, theme::accent);
    trophy.shadow = true;
    // The label starts empty because its words are not known at build time; the pointer lets them
    // be filled in later.
    restart.pop_up_t =
        &card_message(popup.card, "pop_up_t", std::string(), box(0.5f, 0.58f, 740.0f, 200.0f));
    tt::Object& again =
        widgets::button(popup.card, "RestartLoc", box(0.5f, 1.0f, 520.0f, 150.0f, 0.0f, -130.0f),
                        theme::accent, 75.0f);
    widgets::label(again, "but_t", TextKey::restart, tt::RectTransform::stretch(20.0f),
                   theme::heading_size, theme::on_accent_text);
    // Actions are tied by name, and the compiler does not check the string: renaming an action
    // means changing it here too.
    widgets::bind(again, context.actions, {"RestartLocations.RestartLoc"});
    widgets::bind(widgets::close_control(popup.card, "Close"), context.actions,
                  {"RestartLocations.Close"});
}

// The chooser of the very first start, shown until the player picks a language.
void add_language_chooser(SceneContext& context, Localisations& localisations) {
    // No close control is added to this card, so Escape finds none in it and the player leaves by
    // choosing a language.
    widgets::Popup popup =
        widgets::popup(context.canvas, "ui_start_language_change", 860.0f, 820.0f);
    popup.root.set_active(false);
    localisations.ui_start_language_change = &popup.root;
    card_title(popup.card, "language_title", TextKey::language_title);
    struct Choice {
        const char* control;
        const char* action;
        TextKey name;
        tt::PictureRef flag;
        float y;
    };
    // The flag pictures are read from localisations here, once, so they must be set before the
    // popups are built.
    const Choice choices[] = {
        {"StartChangeLang_eng", "Localisations.StartChangeLang(eng)", TextKey::english,
         localisations.eng_spr, 0.42f},
        {"StartChangeLang_rus", "Localisations.StartChangeLang(rus)", TextKey::russian,
         localisations.rus_spr, 0.72f},
    };
    for (const Choice& choice : choices) {
        tt::Object& button = widgets::button(
            popup.card, choice.control, box(0.5f, choice.y, 640.0f, 180.0f), theme::accent, 60.0f);
        // The language in brackets is part of the action's name, which is how one loop gives each
        // button its own choice.
        widgets::bind(button, context.actions, {choice.action});
        tt::Object& flag = button.add_child("flag");
        // Centred 120 pixels from the button's left edge, the 150 pixel wide flag ends at 195,
        // clear of the name that starts at 230.
        flag.rect = box(0.0f, 0.5f, 150.0f, 100.0f, 120.0f);
        auto& picture = flag.add<tt::Image>();
        picture.picture = choice.flag;
        picture.preserve_aspect = false;
        // The flag lies on the button and must let the tap through to it.
        picture.raycast_target = false;
        tt::Text& name = widgets::label(button, "language_name", choice.name,
                                        {{0, 0}, {1, 1}, {230.0f, 10.0f}, {-30.0f, -10.0f}},
                                        theme::heading_size);
        name.shadow = true;
    }
    // The chooser opens over everything, the popup animation with it.
    popup.root.get<tt::Animator>()->set_bool("start", true);
}

void add_info_popup(SceneContext& context) {
    widgets::Popup popup = widgets::popup(context.canvas, "info_popup", 860.0f, 440.0f);
    popup.root.set_active(false);
    card_title(popup.card, "info", TextKey::information);
    card_message(popup.card, "info_1", TextKey::report_errors, box(0.5f, 0.6f, 740.0f, 200.0f));
    // The handler runs long after this function returns. It captures a reference to the popup's
    // object itself, not to the local popup struct, which is gone by then.
    tt::Object& root = popup.root;
    widgets::on_press(widgets::close_control(popup.card, "info_close"),
                      [&root] { widgets::close_popup(root); });
}

// The clapperboard of the screen transitions: its two halves close over the screen while
// "start" is set, the panels swap behind them, and they open again when it clears.
void add_clapperboard(SceneContext& context, GamePathfinder& pathfinder) {
    // The curtain takes its time from GamePathfinder, so both work with one duration. As a
    // constant it is used in the lambda below without being captured; a run-time value would need
    // a capture.
    constexpr float seconds = GamePathfinder::curtain_seconds;
    const tt::Vec2 canvas = context.scene.canvas_size();
    // Far enough out that the clapper's slanted stripes stay off screen too.
    const float away_from_centre = canvas.y / 2 + 120.0f;
    tt::Object& board = context.canvas.add_child("hlopushka");
    board.rect = tt::RectTransform::stretch();
    pathfinder.hlopushka = &board;

    // Both halves are laid out in their closed places, meeting at mid-height, so an offset of zero
    // means closed.
    tt::Image& top = widgets::panel(board, "hlopushka_top", {{0, 0}, {1, 0.5f}, {0, 0}, {0, 0}},
                                    tt::Color{34, 34, 44, 255}, 0.0f, tt::Color{20, 20, 28, 255});
    tt::Image& bottom =
        widgets::panel(board, "hlopushka_bottom", {{0, 0.5f}, {1, 1}, {0, 0}, {0, 0}},
                       tt::Color{20, 20, 28, 255}, 0.0f, tt::Color{34, 34, 44, 255});
    // The striped clapper along the closing edge.
    tt::Object& clapper = top.object().add_child("hlopushka_clapper");
    clapper.rect = {{0, 1}, {1, 1}, {0, -110.0f}, {0, 0}};
    for (int i = 0; i < 10; ++i) {
        tt::Image& stripe = widgets::panel(
            clapper, "stripe", box(0.05f + 0.1f * static_cast<float>(i), 0.5f, 70.0f, 150.0f),
            i % 2 == 0 ? theme::light_text : theme::accent, 0.0f);
        // Turned by 30 degrees, a 70 x 150 stripe reaches about 82 pixels below its centre (75 cos
        // 30 + 35 sin 30). The centre is 55 above the half's edge, so about 27 pixels hang over
        // it; the 120 spare pixels of away_from_centre cover that.
        stripe.object().transform.rotation = 30.0f;
        stripe.raycast_target = false;
    }
    widgets::label(bottom.object(), "hlopushka_title", TextKey::game_title,
                   box(0.5f, 0.0f, 700.0f, 120.0f, 0.0f, 120.0f), theme::heading_size,
                   theme::muted_text);

    tt::Object& top_half = top.object();
    tt::Object& bottom_half = bottom.object();
    // The curtain starts open, without a tween. On a canvas 1920 high each half is shifted by 960
    // + 120 = 1080 pixels, the top one up and the bottom one down.
    top_half.transform.position.y = -away_from_centre;
    bottom_half.transform.position.y = away_from_centre;
    board.add<tt::Animator>().bind(
        "start", [&top_half, &bottom_half, away_from_centre](bool closing) {
            tt::Tweens& tweens = top_half.scene()->tweens();
            // A flag that flips in mid-move would otherwise leave two tweens pulling the same half
            // to different places.
            tweens.kill(top_half);
            tweens.kill(bottom_half);
            const float away = closing ? 0.0f : away_from_centre;
            // OutBack runs a little past its target before settling, so the closing halves overlap
            // for a moment rather than leave a gap.
            const tt::Ease ease = closing ? tt::Ease::OutBack : tt::Ease::InQuad;
            tweens.move(top_half, {0.0f, -away, 0.0f}, seconds, ease);
            tweens.move(bottom_half, {0.0f, away, 0.0f}, seconds, ease);
        });
}

}  // namespace

void build_popups(SceneContext& context) {
    auto& localisations = widgets::the<Localisations>(context);
    add_restart_popup(context, widgets::the<RestartLocations>(context));
    add_info_popup(context);
    add_language_chooser(context, localisations);
    // Added last, the curtain is drawn over the popups built before it.
    add_clapperboard(context, widgets::the<GamePathfinder>(context));
}

}  // namespace game
