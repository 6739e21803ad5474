#include "engine/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/scene/FlagPictures.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/Circle_Back.hpp"
#include "game/screens/ObjectRotaotor.hpp"
#include "game/screens/SafeArea.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/Localisations.hpp"

namespace game {

namespace {
using widgets::box;

// Soft bubbles that drift off during the first seconds.
void add_bubbles(tt::Object& menu) {
    struct Bubble {
        float x, y, size;
        std::uint8_t alpha;
    };
    const Bubble bubbles[] = {{0.12f, 0.16f, 260.0f, 26},
                              {0.9f, 0.3f, 340.0f, 20},
                              {0.2f, 0.78f, 300.0f, 22},
                              {0.85f, 0.88f, 220.0f, 28},
                              {0.55f, 0.95f, 180.0f, 18}};
    for (const Bubble& b : bubbles) {
        tt::Image& circle = widgets::panel(menu, "Circle_Back", box(b.x, b.y, b.size, b.size),
                                           theme::light_text.with_alpha(b.alpha), b.size / 2);
        circle.raycast_target = false;
        circle.object().add<Circle_Back>();
    }
}

}  // namespace

void build_menu(SceneContext& context) {
    tt::Object& menu = *context.menu_ui;
    add_bubbles(menu);

    tt::Object& safe = menu.add_child("menu_safe_area");
    safe.rect = tt::RectTransform::stretch();
    safe.add<SafeArea>();
    // A slow sparkle behind the title.
    widgets::sunburst(safe, "menu_sparkle", 0.22f, 8, 1300.0f).add<ObjectRotaotor>();

    tt::Text& coins = widgets::coin_counter(safe, "money_t_2", box(0.2f, 0.045f, 300.0f, 100.0f));
    tt::Text& stars = widgets::star_counter(safe, "stars_t_2", box(0.53f, 0.045f, 300.0f, 100.0f));
    context.late_bindings.push_back([&context, &coins, &stars] {
        if (auto* state = context.canvas.get_in_children<GlobalScript>()) {
            state->money_t_2 = &coins;
            state->stars_t_2 = &stars;
        }
    });

    auto& localisations = widgets::the<Localisations>(context);
    localisations.eng_spr = flags::english();
    localisations.rus_spr = flags::russian();
    tt::Image& frame = widgets::panel(safe, "but_lang_frame", box(0.88f, 0.045f, 170.0f, 122.0f),
                                      theme::light_text, 18.0f);
    frame.raycast_target = false;
    tt::Object& lang = safe.add_child("but_lang");
    lang.rect = box(0.88f, 0.045f, 150.0f, 100.0f);
    auto& flag = lang.add<tt::Image>();
    flag.picture = localisations.eng_spr;
    flag.preserve_aspect = false;
    widgets::bind(lang, context.actions, {"Localisations.ChangeLang"});
    localisations.but_lang = &flag;

    tt::Text& title =
        widgets::label(safe, "menu_title", "Toon Tiles", box(0.5f, 0.22f, 1000.0f, 220.0f), 170.0f);
    title.shadow = true;
    tt::Image& ribbon = widgets::panel(safe, "cartoon_ribbon", box(0.5f, 0.32f, 620.0f, 110.0f),
                                       theme::negative, 55.0f, tt::Color{170, 50, 60, 255});
    localisations.set_label("cartoon",
                            widgets::label(ribbon.object(), "cartoon", "Cartoons",
                                           tt::RectTransform::stretch(20.0f), theme::heading_size));

    tt::Object& play = widgets::button(safe, "go_location_screen", box(0.5f, 0.55f, 680.0f, 240.0f),
                                       theme::accent, 120.0f);
    widgets::bind(
        play, context.actions,
        {"GamePathfinder.go_location_screen", "CameraController.button_go_locations_from_menu"});
    tt::Text& play_text =
        widgets::label(play, "play", "PLAY", tt::RectTransform::stretch(30.0f), 120.0f);
    play_text.shadow = true;
    localisations.set_label("play", play_text);

    // The daily gift's panel comes with its own feature; the button that opens it sits here.
    tt::Object& daily = widgets::button(safe, "dayly_button", box(0.5f, 0.71f, 600.0f, 140.0f),
                                        theme::positive, 70.0f);
    localisations.set_label(
        "dayly", widgets::label(daily, "dayly", "daily bonus", tt::RectTransform::stretch(24.0f),
                                theme::heading_size));

    widgets::letter_tiles(safe, "menu_tiles", "TILES", 0.84f, 110.0f);

    // Quick play: the single-list variant, a fresh round on every visit. Its screen is laid out
    // after the menu, over it.
    tt::Object& quick = widgets::button(safe, "StartGame", box(0.76f, 0.94f, 380.0f, 120.0f),
                                        theme::negative, 60.0f);
    localisations.set_label("quick_play",
                            widgets::label(quick, "quick_play", "Quick play",
                                           tt::RectTransform::stretch(20.0f), theme::body_size));
    context.late_bindings.push_back([&context, &quick] {
        tt::Object* screen = context.canvas.find("GameScreenUI");
        const auto& start = context.actions.at("OneLocationController.StartGame");
        widgets::on_press(quick, [screen, start] {
            screen->set_active(true);
            start();
        });
    });

    tt::Object& info = widgets::button(safe, "info_button", box(0.1f, 0.94f, 130.0f, 130.0f),
                                       theme::accent, 65.0f);
    widgets::label(info, "info_icon", "i", tt::RectTransform::stretch(), 80.0f);
    // The info popup is laid out with the other popups; open it once it exists.
    context.late_bindings.push_back([&context, &info] {
        tt::Object* popup = context.canvas.find("info_popup");
        if (popup == nullptr) {
            return;
        }
        widgets::on_press(info, [popup] {
            popup->set_active(true);
            if (auto* animator = popup->get<tt::Animator>()) {
                animator->set_bool("start", true);
            }
        });
    });
}

}  // namespace game
