#include "engine/core/Scene.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/LocationCompleteCard.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/ObjectRotaotor.hpp"

namespace game {

// The card of a completed location, over the location list: the solved popup's rays turning
// behind it, the heading, the location's name and its stars.
void build_location_complete(SceneContext& context) {
    using widgets::box;
    widgets::Popup popup =
        widgets::popup(*context.location_ui, "location_complete", 860.0f, 640.0f);
    popup.root.set_active(false);
    tt::Object& rays = widgets::sunburst(popup.root, "location_complete_rays", 0.5f, 12, 1100.0f);
    rays.add<ObjectRotaotor>()._rotationSpeed = 20;
    tt::Scene::reparent(popup.card, popup.root);  // the card over the rays

    // It watches for a location's end from an object always active: the list is hidden then.
    auto& card = context.canvas.add_child("LocationCompleteCard").add<LocationCompleteCard>();
    card.card = &popup.root;
    card.list = context.location_ui;
    card.heading = &widgets::label(popup.card, "location_complete_t", "",
                                   box(0.5f, 0.0f, 760.0f, 110.0f, 0.0f, 100.0f),
                                   theme::heading_size, theme::panel_text);
    tt::Text& trophy = widgets::label(popup.card, "location_complete_trophy", "★",
                                      box(0.5f, 0.38f, 200.0f, 160.0f), 150.0f, theme::accent);
    trophy.shadow = true;
    card.name =
        &widgets::label(popup.card, "location_complete_name", "", box(0.5f, 0.62f, 760.0f, 80.0f),
                        theme::heading_size, theme::panel_text);
    card.stars =
        &widgets::label(popup.card, "location_complete_stars", "", box(0.5f, 0.82f, 400.0f, 80.0f),
                        theme::heading_size, theme::accent_dark);
    popup.root.takes_input = false;
}

}  // namespace game
