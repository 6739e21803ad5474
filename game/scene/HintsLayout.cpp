/*
 * Builds the hint bar and the three hint popups under the question screen's panel, and ties their
 * controls to Podskazki by action names. One table of hints feeds both, so a hint's sign, price
 * and number agree on its bar control and in its popup. Podskazki gets back pointers to the popup
 * roots and to the Animators that switch the look of the buy buttons.
 */
#include <array>
#include <memory>
#include <string>

#include "engine/core/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/hints/Podskazki.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"

// The hints of the question screen: a bar of four controls below the letter pool (three hints
// with their price, and the video skip) and the confirmation popup of each hint.
namespace game {

namespace {
using widgets::box;

constexpr float bar_centre_y = 1853.0f;  // between the pool and the bottom of the canvas
// Four buttons and three gaps make a row 4 * 236 + 3 * 26 = 1022 wide; a wider button or gap
// widens the row on both sides, since it is centred.
constexpr float bar_button_width = 236.0f;
constexpr float bar_button_height = 100.0f;
constexpr float bar_gap = 26.0f;
constexpr tt::Color hint_fill{120, 96, 230, 255};
constexpr tt::Color video_fill{70, 180, 90, 255};
constexpr tt::Color unavailable{150, 150, 160, 255};

// n counts from 1 and is part of every control and action name of the hint. Its bar slot and its
// place in confirm_looks are n - 1, so the numbers must stay 1 to 3 without gaps; the video
// control takes the slot after them.
struct Hint {
    int n;
    const char* icon;
    float price;
    TextKey name;
    TextKey description;
};
constexpr std::array<Hint, 3> hints{{
    {1, "A", Podskazki::one_letter_price, TextKey::one_letter_name,
     TextKey::one_letter_description},
    {2, "✂", Podskazki::weed_out_price, TextKey::weed_out_name, TextKey::weed_out_description},
    {3, "»", Podskazki::skip_price, TextKey::skip_name, TextKey::skip_description},
}};

std::string price_text(float price) {
    // The cast drops any fraction, so a price of 2.5 would be shown as 2; prices have to be whole
    // for the label to tell the full amount.
    return std::to_string(static_cast<int>(price));
}

// A round badge with a glyph: the hint's sign, on its bar control and its popup.
void badge(tt::Object& parent, std::string name, const char* glyph, tt::RectTransform rect,
           tt::Color fill) {
    // The difference of the offsets is the real height only when the rect's anchors coincide, as
    // those from box do; a stretched rect would give a wrong size. Everything else scales from it:
    // a badge of 72 gets a radius of 36, an outline of 4.5 and a glyph of 43.2.
    const float size = rect.offset_max.y - rect.offset_min.y;
    tt::Image& circle = widgets::panel(parent, std::move(name), rect, fill, size / 2);
    circle.outline = theme::light_text;
    circle.outline_width = size / 16;
    // The circle takes no presses itself, which leaves them to the control it decorates.
    circle.raycast_target = false;
    widgets::label(circle.object(), "glyph", glyph, tt::RectTransform::stretch(), size * 0.6f,
                   theme::light_text);
}

// A coin and an amount, centred on the point (x, y) of the parent.
void price_tag(tt::Object& parent, std::string name, float price, float x, float y, float size,
               tt::Color color) {
    tt::Object& tag = parent.add_child(std::move(name));
    // x and y are fractions of the parent, not distances. With a size of 44 the tag is 140.8 wide,
    // the coin fills its first 44 and the amount starts at 50.6, so the coin and a short amount
    // together look centred.
    tag.rect = box(x, y, size * 3.2f, size);
    badge(tag, "coin", "$", box(0.0f, 0.5f, size, size, size / 2), theme::accent);
    widgets::label(tag, tag.name + "_amount", price_text(price),
                   {{0, 0}, {1, 1}, {size * 1.15f, 0}, {0, 0}}, size * 0.8f, color)
        .align = tt::Align::Left;
}

tt::Object& bar_control(tt::Object& bar, std::string name, int slot, tt::Color fill) {
    // Offset of the button's centre from the bar's middle. Slot 0 gives 118 - 511 = -393, each
    // further slot adds 262, and slot 3 ends at 393, the mirror of the first.
    const float x = bar_button_width / 2 + static_cast<float>(slot) * (bar_button_width + bar_gap) -
                    (4 * bar_button_width + 3 * bar_gap) / 2;
    return widgets::button(bar, std::move(name),
                           box(0.5f, 0.5f, bar_button_width, bar_button_height, x), fill,
                           bar_button_height / 2);
}

void build_bar(tt::Object& panel, const Actions& actions) {
    tt::Object& bar = panel.add_child("HintsBar");
    // Spans the panel's full width, from 1803 to 1903 below its top edge; the controls then place
    // themselves from the middle of this strip.
    bar.rect = {{0, 0},
                {1, 0},
                {0, bar_centre_y - bar_button_height / 2},
                {0, bar_centre_y + bar_button_height / 2}};
    for (const Hint& hint : hints) {
        const std::string n = std::to_string(hint.n);
        tt::Object& control = bar_control(bar, "But_" + n + "Podskazka", hint.n - 1, hint_fill);
        badge(control, "icon", hint.icon, box(0.0f, 0.5f, 72.0f, 72.0f, 46.0f), hint_fill);
        price_tag(control, "price", hint.price, 0.66f, 0.5f, 44.0f, theme::light_text);
        // The name is put together from n and has to match a string in register_actions letter for
        // letter; the compiler does not check it.
        widgets::bind(control, actions, {"Podskazki.But_" + n + "Podskazka"});
    }
    tt::Object& video = bar_control(bar, "RewardSkip", 3, video_fill);
    badge(video, "icon", "▶", box(0.0f, 0.5f, 72.0f, 72.0f, 46.0f), video_fill);
    widgets::label(video, "skip", "»", {{0, 0}, {1, 1}, {96.0f, 0}, {-12.0f, 0}}, 80.0f);
    widgets::bind(video, actions, {"Podskazki.RewardSkip"});
}

// The confirm control greys out while a press would buy nothing.
void show_availability(tt::Object& control) {
    auto* face = control.get<tt::Image>();
    if (face == nullptr) {
        return;
    }
    // Copies of the colours as built, captured by value below, so that the control can come back
    // exactly after it was greyed, however often it changes.
    const tt::Color built[] = {face->color, face->gradient_bottom, face->outline};
    // The repaint hangs on a flag of an Animator, so whoever holds the Animator can switch the
    // look without knowing the Image or its colours.
    control.add<tt::Animator>().bind("available", [face, built](bool available) {
        face->color = available ? built[0] : unavailable;
        face->gradient_bottom = available ? built[1] : unavailable;
        face->outline = available ? built[2] : unavailable.with_alpha(255);
    });
}

tt::Object& build_popup(tt::Object& panel, const Actions& actions, const Hint& hint,
                        Podskazki& podskazki) {
    const std::string n = std::to_string(hint.n);
    widgets::Popup popup = widgets::popup(panel, "podskazka_" + n, 860.0f, 820.0f);
    popup.root.set_active(false);
    widgets::label(popup.card, "podsk_name_" + n, hint.name,
                   box(0.5f, 0.0f, 700.0f, 110.0f, 0, 95.0f), theme::heading_size,
                   theme::panel_text);
    badge(popup.card, "podsk_icon_" + n, hint.icon, box(0.5f, 0.3f, 170.0f, 170.0f), hint_fill);
    tt::Text& text =
        widgets::label(popup.card, "podsk_text_" + n, hint.description,
                       box(0.5f, 0.5f, 720.0f, 130.0f), theme::body_size, theme::panel_text);
    text.wrap = true;
    price_tag(popup.card, "podsk_price_" + n, hint.price, 0.5f, 0.66f, 76.0f, theme::panel_text);

    tt::Object& buy =
        widgets::button(popup.card, "But_" + n + "PodskazkaOn",
                        box(0.5f, 1.0f, 460.0f, 140.0f, 0.0f, -115.0f), theme::positive, 70.0f);
    widgets::label(buy, "podsk_buy_" + n, TextKey::buy, tt::RectTransform::stretch(16.0f),
                   theme::heading_size);
    widgets::bind(buy, actions, {"Podskazki.But_" + n + "PodskazkaOn"});
    // Must follow the creation of the button, whose colours it remembers, and come before the next
    // line, which fetches the Animator it adds.
    show_availability(buy);
    podskazki.confirm_looks[static_cast<std::size_t>(hint.n - 1)] = buy.get<tt::Animator>();

    widgets::bind(widgets::close_control(popup.card, "But_" + n + "PodskazkaOff"), actions,
                  {"Podskazki.But_" + n + "PodskazkaOff"});
    return popup.root;
}

// The actions keep a reference to p, so the component has to outlive every press that can run
// them.
void register_actions(Actions& actions, Podskazki& p) {
    actions.add("Podskazki.But_1Podskazka", [&p] { p.But_1Podskazka(); });
    actions.add("Podskazki.But_2Podskazka", [&p] { p.But_2Podskazka(); });
    actions.add("Podskazki.But_3Podskazka", [&p] { p.But_3Podskazka(); });
    actions.add("Podskazki.But_1PodskazkaOn", [&p] { p.But_1PodskazkaOn(); });
    actions.add("Podskazki.But_2PodskazkaOn", [&p] { p.But_2PodskazkaOn(); });
    actions.add("Podskazki.But_3PodskazkaOn", [&p] { p.But_3PodskazkaOn(); });
    actions.add("Podskazki.But_1PodskazkaOff", [&p] { p.But_1PodskazkaOff(); });
    actions.add("Podskazki.But_2PodskazkaOff", [&p] { p.But_2PodskazkaOff(); });
    actions.add("Podskazki.But_3PodskazkaOff", [&p] { p.But_3PodskazkaOff(); });
    actions.add("Podskazki.RewardSkip", [&p] { p.RewardSkip(); });
    actions.add("Podskazki.skipLevel", [&p] { p.skipLevel(); });
}

}  // namespace

void build_hints(SceneContext& context, tt::Object& panel, Podskazki& podskazki) {
    // The actions come first, so that each name is already registered when the bar and the popups
    // bind their controls to it.
    register_actions(context.actions, podskazki);
    build_bar(panel, context.actions);
    podskazki.podskazka_1 = &build_popup(panel, context.actions, hints[0], podskazki);
    podskazki.podskazka_2 = &build_popup(panel, context.actions, hints[1], podskazki);
    podskazki.podskazka_3 = &build_popup(panel, context.actions, hints[2], podskazki);
}

}  // namespace game
