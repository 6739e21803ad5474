#include "engine/ui/Image.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/ObjectRotaotor.hpp"
#include "game/screens/SplashHandler.hpp"

namespace game {

// The title card the player sees for the one second before the menu.
void build_splash(tt::Scene& scene) {
    tt::Object& root = scene.root();
    tt::Object& splash = root.add_child("Splash");
    splash.rect = tt::RectTransform::stretch();
    auto& background = splash.add<tt::Image>(theme::background_top);
    background.gradient_bottom = theme::background_bottom;
    splash.add<SplashHandler>();

    // A slow sunburst behind the title.
    widgets::sunburst(splash, "splash_rays", 0.42f, 12, 1700.0f).add<ObjectRotaotor>();

    tt::Image& badge =
        widgets::panel(splash, "splash_badge", widgets::box(0.5f, 0.42f, 820.0f, 420.0f),
                       theme::accent, 110.0f, theme::accent_dark);
    badge.outline = tt::Color{255, 255, 255, 255};
    badge.outline_width = 10.0f;
    tt::Text& title = widgets::label(badge.object(), "splash_title", TextKey::game_title,
                                     widgets::box(0.5f, 0.45f, 760.0f, 200.0f), 150.0f);
    title.shadow = true;
    widgets::label(badge.object(), "splash_tagline", TextKey::splash_tagline,
                   widgets::box(0.5f, 0.8f, 700.0f, 70.0f), theme::body_size, theme::panel_text);

    // Letter tiles under the title, as the game's own promise.
    widgets::letter_tiles(splash, "splash_tiles", "TOON", 0.64f, 140.0f);
}

}  // namespace game
