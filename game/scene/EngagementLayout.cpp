/*
 * Builds the hidden rating popup: five stars, a rate button and a close control, each tied by an
 * action name to a method of RatePopUp. The actions are registered before the controls that name
 * them, and the star pictures are set before the stars that show them. At the end the popup is
 * handed to WinPopUp, which holds it as its rating prompt.
 */
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/engagement/RatePopUp.hpp"
#include "game/progress/WinPopUp.hpp"
#include "game/scene/IconPictures.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"

// The rating prompt, over the question screen and its popup. The community button and the
// promoted game's picture are the menu's.
namespace game {

namespace {
using widgets::box;

constexpr float star_size = 130.0f;
// Measured from centre to centre, so neighbours are 16 apart. The five stars span 4 * 146 + 130 =
// 714, which leaves 73 on either side of the 860 wide card.
constexpr float star_pitch = 146.0f;

void add_stars(tt::Object& card, Actions& actions, RatePopUp& prompt) {
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "ButStar" + std::to_string(k);
        tt::Object& star = card.add_child(name);
        // The third star sits in the middle: k = 1 to 5 gives offsets of -292, -146, 0, 146 and
        // 292.
        star.rect = box(0.5f, 0.45f, star_size, star_size, star_pitch * static_cast<float>(k - 3));
        auto& image = star.add<tt::Image>();
        image.picture = prompt.star_empty;
        // The array counts from 0, the control and action names from 1.
        prompt.star[static_cast<std::size_t>(k - 1)] = &image;
        widgets::bind(star, actions, {"RatePopUp." + name});
    }
}
}  // namespace

void build_engagement(SceneContext& context) {
    widgets::Popup popup = widgets::popup(context.canvas, "rate_popUp", 860.0f, 640.0f);
    popup.root.set_active(false);
    auto& prompt = popup.root.add<RatePopUp>();
    prompt.star_full = icons::star(true);
    prompt.star_empty = icons::star(false);
    Actions& actions = context.actions;
    actions.add("RatePopUp.ButStar1", [&prompt] { prompt.ButStar1(); });
    actions.add("RatePopUp.ButStar2", [&prompt] { prompt.ButStar2(); });
    actions.add("RatePopUp.ButStar3", [&prompt] { prompt.ButStar3(); });
    actions.add("RatePopUp.ButStar4", [&prompt] { prompt.ButStar4(); });
    actions.add("RatePopUp.ButStar5", [&prompt] { prompt.ButStar5(); });
    actions.add("RatePopUp.ButRate", [&prompt] { prompt.ButRate(); });
    actions.add("RatePopUp.ButClose", [&prompt] { prompt.ButClose(); });

    widgets::label(popup.card, "rate_t", TextKey::leave_feedback,
                   box(0.5f, 0.0f, 760.0f, 120.0f, 0.0f, 110.0f), theme::heading_size,
                   theme::panel_text)
        .wrap = true;
    add_stars(popup.card, actions, prompt);

    tt::Object& rate =
        widgets::button(popup.card, "ButRate", box(0.5f, 1.0f, 520.0f, 150.0f, 0.0f, -130.0f),
                        theme::positive, 75.0f);
    widgets::label(rate, "rate_button_t", TextKey::rate, tt::RectTransform::stretch(20.0f),
                   theme::heading_size);
    widgets::bind(rate, actions, {"RatePopUp.ButRate"});
    widgets::bind(widgets::close_control(popup.card, "ButClose"), actions, {"RatePopUp.ButClose"});

    // The lookup happens during the build, so the scene's WinPopUp must already exist when this
    // function runs.
    widgets::the<WinPopUp>(context).rate_popUp = &popup.root;
}

}  // namespace game
