#include "engine/core/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/engagement/ChangeCpImage.hpp"
#include "game/engagement/DiscordButton.hpp"
#include "game/progress/DailRewardManager.hpp"
#include "game/scene/FlagPictures.hpp"
#include "game/scene/IconPictures.hpp"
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

// The menu's rows, as fractions of the safe area's height (their centres).
constexpr float top_row_y = 0.045f;  // the counters and the language button
constexpr float title_y = 0.22f;
constexpr float daily_row_y = 0.71f;   // the gift, the daily bonus and cash out
constexpr float bottom_row_y = 0.94f;  // information, community, quick play
constexpr float gift_x = 0.17f;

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

// A picture filling w x h pixels centred on (x, y) of the parent, in a white frame around it.
tt::Image& framed_picture(tt::Object& parent, const std::string& name, float x, float y,
                          tt::Vec2 size, tt::PictureRef picture) {
    tt::Image& frame =
        widgets::panel(parent, name + "_frame", box(x, y, size.x + 20.0f, size.y + 22.0f),
                       theme::light_text, 18.0f);
    frame.raycast_target = false;
    tt::Object& shown = parent.add_child(name);
    shown.rect = box(x, y, size.x, size.y);
    auto& image = shown.add<tt::Image>();
    image.picture = std::move(picture);
    image.preserve_aspect = false;
    return image;
}

// The daily row: the day's gift box and the button that opens the daily challenge.
void add_daily_row(SceneContext& context, tt::Object& menu) {
    tt::Object& gift = widgets::button(menu, "GiveReward", box(gift_x, daily_row_y, 170.0f, 170.0f),
                                       theme::accent, 40.0f);
    widgets::gift_box(gift, "smallGiftBox", tt::RectTransform::stretch(22.0f));
    widgets::bind(gift, context.actions, {"DailRewardManager.GiveReward"});
    // Taken today: a tick on a green disc at the box's corner.
    tt::Image& badge = widgets::panel(
        gift, "rewardText", box(1.0f, 0.0f, 76.0f, 76.0f, -6.0f, 6.0f), theme::positive, 38.0f);
    badge.outline = theme::light_text;
    badge.outline_width = 5.0f;
    badge.raycast_target = false;
    tt::Text& taken = badge.object().add<tt::Text>("✓", 50.0f, theme::light_text);
    widgets::label(menu, "gift_t", TextKey::gift,
                   box(gift_x, daily_row_y, 220.0f, 60.0f, 0.0f, 115.0f), theme::small_size);
    auto& gifts = widgets::the<DailRewardManager>(context);
    gifts.smallGiftBoxPanel = &gift;
    gifts.rewardText = &taken;

    tt::Object& daily = widgets::button(
        menu, "dayly_button", box(0.47f, daily_row_y, 420.0f, 140.0f), theme::positive, 70.0f);
    // The Russian label takes two lines.
    widgets::label(daily, "dayly", TextKey::daily_bonus, {{0, 0}, {1, 1}, {16, 12}, {-16, -12}},
                   theme::body_size)
        .wrap = true;
    widgets::bind(daily, context.actions, {"DailyChallengeManager.open"});
}

// The community button and the promoted game's picture, in the bottom row with the
// information and quick play.
void add_outside_links(SceneContext& context, tt::Object& menu) {
    tt::Object& join = widgets::button(menu, "Join", box(0.285f, bottom_row_y, 220.0f, 110.0f),
                                       tt::Color{88, 101, 242, 255}, 55.0f);
    widgets::label(join, "join_t", TextKey::community, tt::RectTransform::stretch(14.0f),
                   theme::small_size);
    auto& community = join.add<DiscordButton>();
    context.actions.add("DiscordButton.Join", [&community] { community.Join(); });
    widgets::bind(join, context.actions, {"DiscordButton.Join"});

    // The scene's first picture shows until the cycle turns.
    tt::Image& picture =
        framed_picture(menu, "CpAd", 0.845f, 0.93f, {240.0f, 150.0f}, icons::promo(2));
    picture.corner_radius = 18.0f;
    tt::Object& promo = picture.object();
    auto& cross = promo.add<ChangeCpImage>();
    cross.MainImage = &picture;
    cross.Images = {icons::promo(0), icons::promo(1), icons::promo(2)};
    context.actions.add("ChangeCpImage.CpAd", [&cross] { cross.CpAd(); });
    widgets::bind(promo, context.actions, {"ChangeCpImage.CpAd"});
    tt::Image& badge = widgets::panel(promo, "cp_badge", {{0, 1}, {1, 1}, {0, -56.0f}, {0, 0}},
                                      tt::Color{0, 0, 0, 130}, 18.0f);
    badge.raycast_target = false;
    widgets::label(badge.object(), "cp_t", TextKey::new_game, tt::RectTransform::stretch(4.0f),
                   theme::small_size);
}

}  // namespace

void build_menu(SceneContext& context) {
    tt::Object& menu = *context.menu_ui;
    add_bubbles(menu);

    tt::Object& safe = menu.add_child("menu_safe_area");
    safe.rect = tt::RectTransform::stretch();
    safe.add<SafeArea>();
    // A slow sparkle behind the title.
    widgets::sunburst(safe, "menu_sparkle", title_y, 8, 1300.0f).add<ObjectRotaotor>();

    tt::Text& coins =
        widgets::coin_counter(safe, "money_t_2", box(0.2f, top_row_y, 300.0f, 100.0f));
    tt::Text& stars =
        widgets::star_counter(safe, "stars_t_2", box(0.53f, top_row_y, 300.0f, 100.0f));
    context.late_bindings.push_back([&context, &coins, &stars] {
        if (auto* state = context.canvas.get_in_children<GlobalScript>()) {
            state->money_t_2 = &coins;
            state->stars_t_2 = &stars;
        }
    });

    auto& localisations = widgets::the<Localisations>(context);
    localisations.eng_spr = flags::english();
    localisations.rus_spr = flags::russian();
    tt::Image& flag =
        framed_picture(safe, "but_lang", 0.88f, top_row_y, {150.0f, 100.0f}, localisations.eng_spr);
    tt::Object& lang = flag.object();
    widgets::bind(lang, context.actions, {"Localisations.ChangeLang"});
    localisations.but_lang = &flag;

    tt::Text& title = widgets::label(safe, "menu_title", TextKey::game_title,
                                     box(0.5f, title_y, 1000.0f, 220.0f), 170.0f);
    title.shadow = true;
    tt::Image& ribbon = widgets::panel(safe, "cartoon_ribbon", box(0.5f, 0.32f, 620.0f, 110.0f),
                                       theme::negative, 55.0f, tt::Color{170, 50, 60, 255});
    widgets::label(ribbon.object(), "cartoon", TextKey::cartoons, tt::RectTransform::stretch(20.0f),
                   theme::heading_size);

    tt::Object& play = widgets::button(safe, "go_location_screen", box(0.5f, 0.55f, 680.0f, 240.0f),
                                       theme::accent, 120.0f);
    widgets::bind(
        play, context.actions,
        {"GamePathfinder.go_location_screen", "CameraController.button_go_locations_from_menu"});
    widgets::label(play, "play", TextKey::menu_play, tt::RectTransform::stretch(30.0f), 120.0f,
                   theme::on_accent_text);

    add_daily_row(context, safe);

    widgets::letter_tiles(safe, "menu_tiles", "TILES", 0.84f, 110.0f);

    // Quick play: the single-list variant, a fresh round on every visit. Its screen is laid out
    // after the menu, over it.
    tt::Object& quick = widgets::button(safe, "StartGame", box(0.56f, bottom_row_y, 300.0f, 120.0f),
                                        theme::negative, 60.0f);
    widgets::label(quick, "quick_play", TextKey::quick_play, tt::RectTransform::stretch(20.0f),
                   theme::body_size);
    context.late_bindings.push_back([&context, &quick] {
        tt::Object* screen = context.canvas.find("GameScreenUI");
        const auto& start = context.actions.at("OneLocationController.StartGame");
        widgets::on_press(quick, [screen, start] {
            screen->set_active(true);
            start();
        });
    });

    // Cash out sits with the gift and the daily bonus: the other things coins are for.
    tt::Object& payout =
        widgets::button(safe, "OpenPayout", box(0.835f, daily_row_y, 290.0f, 140.0f),
                        tt::Color{30, 160, 150, 255}, 70.0f);
    tt::Text& payout_text = widgets::label(payout, "OpenPayout_t", TextKey::cash_out,
                                           tt::RectTransform::stretch(10.0f), theme::body_size);
    payout_text.shadow = true;
    payout_text.wrap = true;
    // The payout screen is laid out after the menu; it opens over everything once it exists.
    context.late_bindings.push_back([&context, &payout] {
        if (tt::Object* screen = context.canvas.find("payoutscreen")) {
            widgets::on_press(payout, [screen] { screen->set_active(true); });
        }
    });

    tt::Object& info = widgets::button(safe, "info_button", box(0.1f, bottom_row_y, 130.0f, 130.0f),
                                       theme::accent, 65.0f);
    widgets::label(info, "info_icon", "i", tt::RectTransform::stretch(), 80.0f,
                   theme::on_accent_text);
    add_outside_links(context, safe);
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
