#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Assert.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/scene/SceneContext.hpp"
#include "game/scene/Theme.hpp"
#include "game/state/TranslatedText.hpp"

// Small building blocks of the layouts, so that every screen's panels, labels, buttons and
// popups look and move alike.
namespace game::widgets {

// The scene's one component of type T, laid out earlier; its absence is a layout mistake.
template <class T>
T& the(SceneContext& context) {
    T* found = context.canvas.get_in_children<T>();
    tt::assert_that(found != nullptr,
                    "a layout needs a behaviour that no layout built before it: build the layout "
                    "that adds it first");
    return *found;
}

// A rectangle of w x h pixels centred on the point (x, y) of the parent, given as fractions of
// the parent's size, moved by (dx, dy) pixels.
tt::RectTransform box(float x, float y, float w, float h, float dx = 0.0f, float dy = 0.0f);

// A rounded panel; with a gradient when `bottom` has alpha.
tt::Image& panel(tt::Object& parent, std::string name, tt::RectTransform rect, tt::Color fill,
                 float corner = theme::corner, tt::Color bottom = {0, 0, 0, 0});

// A label of fixed text: a number, a glyph, a name that no language changes.
tt::Text& label(tt::Object& parent, std::string name, std::string text, tt::RectTransform rect,
                float size = theme::body_size, tt::Color color = theme::light_text);
// A label of the text table, in the language the game speaks and following it.
tt::Text& label(tt::Object& parent, std::string name, Wording wording, tt::RectTransform rect,
                float size = theme::body_size, tt::Color color = theme::light_text);

// A raised, rounded button: a lighter top fading to `fill`, with a darker rim. The caller binds
// its Button's action.
tt::Object& button(tt::Object& parent, std::string name, tt::RectTransform rect, tt::Color fill,
                   float corner = theme::corner);

// Faint rays of `length` pixels crossing at the point (0.5, y) of the parent, for a spinning
// decoration behind a title; the caller adds what turns it.
tt::Object& sunburst(tt::Object& parent, std::string name, float y, int rays, float length);

// A row of slightly tilted letter tiles spelling `word` (one byte a letter), centred on the
// point (0.5, y) of the parent, each tile `size` pixels square: the game's look in miniature.
tt::Object& letter_tiles(tt::Object& parent, std::string name, std::string_view word, float y,
                         float size);

// A wrapped gift: a red box with a golden ribbon and bow, drawn to fill `rect`. Taps go
// through it to whatever control holds it.
tt::Object& gift_box(tt::Object& parent, std::string name, tt::RectTransform rect);

// The coin and star counters: a pill with an icon and the number label named `label_name`.
tt::Text& coin_counter(tt::Object& parent, std::string label_name, tt::RectTransform rect);
tt::Text& star_counter(tt::Object& parent, std::string label_name, tt::RectTransform rect);

// The round close control in the top right corner of a popup's card, tagged `close_tag` so that
// Escape (a phone's back) finds the topmost one.
inline constexpr std::string_view close_tag = "popup close";
tt::Object& close_control(tt::Object& card, std::string name);

// Makes the control run `action` when pressed (a layout-only action, such as closing a popup
// that no behaviour owns).
tt::Button& on_press(tt::Object& control, std::function<void()> action);

// Binds the control's Button to the named operations, run in the order given. Every name is
// looked up now, so a misspelt one fails at start-up.
tt::Button& bind(tt::Object& control, const Actions& actions,
                 std::initializer_list<std::string_view> names);

// A popup: a dimming overlay that takes every tap, and a centred card of w x h. The popup's
// Animator flag "start" pops the card in and out; hiding the popup is left to its owner.
struct Popup {
    tt::Object& root;
    tt::Object& card;
};
Popup popup(tt::Object& parent, std::string name, float w, float h);

// Closes a popup that no behaviour owns: clears "start" and hides it once the card has gone.
void close_popup(tt::Object& popup);

// Makes the object's Animator flag "false" shake it for half a second, the answer rows' shake
// after a wrong row. A shake started while another runs starts from rest.
void shake_on_wrong_row(tt::Object& rows);

}  // namespace game::widgets
