/*
 * Builds the scene objects that layouts are made of and wires their presses and animations. Panels
 * and labels are the base: buttons, counters, tiles and popups are put together from them, placed
 * by rectangles that mostly come from one helper. Presses go through a shared wrapper that adds
 * the click sound. A popup's opening and closing hang on an Animator flag, whose callback starts
 * the tweens and decides which parts take input; closing through the helper here also deactivates
 * the popup afterwards.
 */
#include "game/scene/Widgets.hpp"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Sounds.hpp"

namespace game::widgets {

namespace {
// Shared by the card's and overlay's tweens, the release of input and the hiding in close_popup,
// so that a popup is deactivated as its fade ends and not midway.
constexpr float popup_seconds = 0.3f;

// The sum is made in int and capped before it is narrowed, so 250 + 40 gives 255 instead of
// wrapping to 34. Alpha is kept.
tt::Color lighter(tt::Color c, int amount) {
    auto up = [amount](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::min(255, v + amount));
    };
    return {up(c.r), up(c.g), up(c.b), c.a};
}

tt::Color darker(tt::Color c, int amount) {
    auto down = [amount](std::uint8_t v) {
        return static_cast<std::uint8_t>(std::max(0, v - amount));
    };
    return {down(c.r), down(c.g), down(c.b), c.a};
}
// Takes its height from the pixel offsets alone, so `rect` needs equal top and bottom anchors, as
// box() gives. For a pill 70 high the icon is 80 square, centred 32 pixels inside the left edge,
// so it sticks out by 8 on the left and ends at 72; the number's area starts at 80.
tt::Text& counter(tt::Object& parent, std::string label_name, tt::RectTransform rect,
                  const char* icon_text, tt::Color icon_color) {
    tt::Image& pill = panel(parent, label_name + "_pill", rect, tt::Color{0, 0, 0, 90},
                            rect.offset_max.y - rect.offset_min.y);
    const float height = rect.offset_max.y - rect.offset_min.y + 10.0f;
    tt::Image& icon =
        panel(pill.object(), label_name + "_icon", box(0.0f, 0.5f, height, height, height * 0.4f),
              icon_color, height / 2, theme::accent_dark);
    icon.outline = theme::light_text;
    icon.outline_width = 5.0f;
    icon.raycast_target = false;
    pill.raycast_target = false;
    label(icon.object(), "icon", icon_text, tt::RectTransform::stretch(), height * 0.58f,
          theme::light_text);
    return label(pill.object(), std::move(label_name), "0",
                 {{0, 0}, {1, 1}, {height, 8.0f}, {-16.0f, -8.0f}}, height * 0.5f);
}
}  // namespace

tt::Object& sunburst(tt::Object& parent, std::string name, float y, int rays, float length) {
    tt::Object& centre = parent.add_child(std::move(name));
    centre.rect = box(0.5f, y, 10.0f, 10.0f);
    for (int i = 0; i < rays; ++i) {
        tt::Image& ray = panel(centre, "ray", box(0.5f, 0.5f, 80.0f, length),
                               theme::accent.with_alpha(28), 40.0f);
        ray.raycast_target = false;
        // Each ray passes through the centre and shows on both sides of it, so half a turn is
        // enough: 12 rays stand 15 degrees apart and make 24 arms.
        ray.object().transform.rotation = 180.0f * static_cast<float>(i) / static_cast<float>(rays);
    }
    return centre;
}

tt::Object& gift_box(tt::Object& parent, std::string name, tt::RectTransform rect) {
    tt::Object& gift = parent.add_child(std::move(name));
    gift.rect = rect;
    const tt::Color red = theme::negative;
    const tt::Color gold = theme::accent;
    // Every part gives up its taps here; the image is returned so that the two bow loops can be
    // tilted.
    auto part = [&gift](const char* part_name, tt::RectTransform area, tt::Color fill, float corner,
                        tt::Color bottom) {
        tt::Image& image = panel(gift, part_name, area, fill, corner, bottom);
        image.raycast_target = false;
        return &image;
    };
    // Fractions of the gift's rectangle: the bow on top, the lid, the box below it.
    part("gift_bow_left", {{0.22f, 0.0f}, {0.5f, 0.26f}, {}, {}}, gold, 40.0f, theme::accent_dark)
        ->object()
        .transform.rotation = -18.0f;
    part("gift_bow_right", {{0.5f, 0.0f}, {0.78f, 0.26f}, {}, {}}, gold, 40.0f, theme::accent_dark)
        ->object()
        .transform.rotation = 18.0f;
    // The body starts at 0.4 and the lid ends at 0.42, an overlap that leaves no gap between them.
    part("gift_body", {{0.1f, 0.4f}, {0.9f, 1.0f}, {}, {}}, red, 14.0f, darker(red, 40));
    part("gift_lid", {{0.03f, 0.22f}, {0.97f, 0.42f}, {}, {}}, lighter(red, 20), 14.0f, red);
    part("gift_ribbon", {{0.42f, 0.22f}, {0.58f, 1.0f}, {}, {}}, gold, 0.0f, theme::accent_dark);
    return gift;
}

tt::Object& letter_tiles(tt::Object& parent, std::string name, std::string_view word, float y,
                         float size) {
    // The row is as wide as its pitches together, and each tile sits in the middle of its own
    // pitch. For "TOON" at size 140 the pitch is 189, the row 756 wide and the first tile's centre
    // 94.5 from its left edge. An empty word gives an empty row.
    const float pitch = size * 1.35f;
    tt::Object& row = parent.add_child(std::move(name));
    row.rect = box(0.5f, y, pitch * static_cast<float>(word.size()), size);
    for (std::size_t i = 0; i < word.size(); ++i) {
        tt::Image& tile =
            panel(row, "tile", box(0.0f, 0.5f, size, size, pitch * (static_cast<float>(i) + 0.5f)),
                  theme::panel, size * 0.17f, tt::Color{214, 224, 250, 255});
        tile.outline = theme::accent_dark;
        tile.outline_width = 5.0f;
        tile.raycast_target = false;
        tile.object().transform.rotation = (i % 2 == 0) ? -6.0f : 5.0f;
        label(tile.object(), "letter", std::string(1, word[i]), tt::RectTransform::stretch(),
              size * 0.68f, theme::panel_text);
    }
    return row;
}

tt::Text& coin_counter(tt::Object& parent, std::string label_name, tt::RectTransform rect) {
    return counter(parent, std::move(label_name), rect, "$", theme::accent);
}

tt::Text& star_counter(tt::Object& parent, std::string label_name, tt::RectTransform rect) {
    return counter(parent, std::move(label_name), rect, "★", tt::Color{255, 150, 60, 255});
}

// Both anchors are the same point, so the size stays w x h whatever the parent's size; only the
// position follows the parent. A 900 x 130 box without a shift gets offsets from (-450, -65) to
// (450, 65). Positive dy moves it down.
tt::RectTransform box(float x, float y, float w, float h, float dx, float dy) {
    return {{x, y}, {x, y}, {dx - w / 2, dy - h / 2}, {dx + w / 2, dy + h / 2}};
}

tt::Image& panel(tt::Object& parent, std::string name, tt::RectTransform rect, tt::Color fill,
                 float corner, tt::Color bottom) {
    tt::Object& object = parent.add_child(std::move(name));
    object.rect = rect;
    auto& image = object.add<tt::Image>(fill);
    image.corner_radius = corner;
    image.gradient_bottom = bottom;
    return image;
}

tt::Text& label(tt::Object& parent, std::string name, std::string text, tt::RectTransform rect,
                float size, tt::Color color) {
    tt::Object& object = parent.add_child(std::move(name));
    object.rect = rect;
    return object.add<tt::Text>(std::move(text), size, color);
}

// The wording is read for the first text before it is moved into the TranslatedText component, so
// these two steps must keep their order.
tt::Text& label(tt::Object& parent, std::string name, Wording wording, tt::RectTransform rect,
                float size, tt::Color color) {
    tt::Text& text =
        label(parent, std::move(name), wording.in(current_language()), rect, size, color);
    text.object().add<TranslatedText>(std::move(wording));
    return text;
}

// With theme::accent (255, 190, 40) the top becomes (255, 230, 80), the bottom (245, 180, 30) and
// the rim (185, 120, 0), the channels stopping at 255 and 0.
tt::Object& button(tt::Object& parent, std::string name, tt::RectTransform rect, tt::Color fill,
                   float corner) {
    tt::Image& face =
        panel(parent, std::move(name), rect, lighter(fill, 40), corner, darker(fill, 10));
    face.outline = darker(fill, 70);
    face.outline_width = 5.0f;
    face.object().add<tt::Button>();
    return face.object();
}

// A corner radius of half the side makes the square a circle. Its centre lies 20 pixels in from
// the card's corner both ways, so it reaches 35 pixels past the top and right edges.
tt::Object& close_control(tt::Object& card, std::string name) {
    tt::Object& close =
        button(card, std::move(name), box(1.0f, 0.0f, 110.0f, 110.0f, -20.0f, 20.0f),
               theme::negative, 55.0f);
    label(close, "close_cross", "✕", tt::RectTransform::stretch(), 60.0f);
    close.tag = std::string(close_tag);
    return close;
}

tt::Button& bind(tt::Object& control, const Actions& actions,
                 std::initializer_list<std::string_view> names) {
    // The steps are collected once and kept by the press handler, so a press looks up no names.
    std::vector<std::function<void()>> steps;
    for (std::string_view name : names) {
        steps.push_back(actions.at(name));
    }
    return on_press(control, [steps = std::move(steps)] {
        for (const auto& step : steps) {
            step();
        }
    });
}

// Adds a Button only when the control has none, and replaces the action set before instead of
// adding to it. To run several actions on one press, pass them to bind() together.
tt::Button& on_press(tt::Object& control, std::function<void()> action) {
    tt::Button* button = control.get<tt::Button>();
    if (button == nullptr) {
        button = &control.add<tt::Button>();
    }
    // Every control clicks as it acts; the letter tiles and the location entries, which are
    // not bound here, make sounds of their own.
    button->on_press = [&audio = GameSession::of(control).audio(), action = std::move(action)] {
        audio.play(sounds::button);
        action();
    };
    return *button;
}

Popup popup(tt::Object& parent, std::string name, float w, float h) {
    tt::Image& overlay =
        panel(parent, std::move(name), tt::RectTransform::stretch(), theme::overlay, 0.0f);
    tt::Object& root = overlay.object();
    // The name was moved into the overlay's object above, so it is read back from there.
    tt::Image& card =
        panel(root, root.name + "_card", box(0.5f, 0.5f, w, h), theme::panel.with_alpha(255),
              theme::corner, tt::Color{232, 238, 255, 255});
    card.outline = theme::accent;
    card.outline_width = 6.0f;
    tt::Object& card_object = card.object();
    auto& animator = root.add<tt::Animator>();
    animator.bind("start", [&root, &overlay, &card_object](bool open) {
        // A closing popup's controls take no taps from the frame its close starts, and the
        // popup still covers what lies below until it has faded: a quick second tap on a control
        // just pressed lands on the fading overlay, neither on that control nor on the board.
        card_object.takes_input = open;
        root.takes_input = true;
        tt::Tweens& tweens = root.scene()->tweens();
        // Stops whatever an earlier opening or closing left running. Without this, a popup
        // reopened during its close would lose its input when the old closing tween reached its
        // end.
        tweens.kill(card_object);
        tweens.kill(root);
        if (open) {
            GameSession::of(root).audio().play(sounds::popup);
            // Opening starts from a small card and a clear overlay each time, while closing
            // carries on from the scale and colour of the moment.
            card_object.transform.scale = {0.6f, 0.6f, 1.0f};
            overlay.color = theme::overlay.with_alpha(0);
            tweens.scale(card_object, {1.0f, 1.0f, 1.0f}, popup_seconds, tt::Ease::OutBack);
            tweens.color(overlay, theme::overlay, popup_seconds);
        } else {
            tweens.scale(card_object, {0.0f, 0.0f, 1.0f}, popup_seconds, tt::Ease::InQuad);
            tweens.color(overlay, theme::overlay.with_alpha(0), popup_seconds);
            // Acts only at the end of the fade: a popup its owner leaves active would otherwise go
            // on catching taps with an invisible overlay.
            tweens.custom(root, popup_seconds, tt::Ease::Linear, [&root](float t) {
                if (t >= 1.0f) {
                    root.takes_input = false;
                }
            });
        }
    });
    return {root, card_object};
}

void close_popup(tt::Object& popup) {
    if (auto* animator = popup.get<tt::Animator>()) {
        animator->set_bool("start", false);
    }
    // Added after the flag is cleared, since the popup's own callback kills the tweens on this
    // object and would take this one along.
    popup.scene()->tweens().custom(popup, popup_seconds, tt::Ease::Linear, [&popup](float t) {
        const auto* animator = popup.get<tt::Animator>();
        // The flag is read again at the end, so a popup opened anew in the meantime is not hidden.
        // One without an Animator is simply hidden after the delay.
        if (t >= 1.0f && (animator == nullptr || !animator->get_bool("start"))) {
            popup.set_active(false);
        }
    });
}

void shake_on_wrong_row(tt::Object& rows) {
    tt::Animator* animator = rows.get<tt::Animator>();
    if (animator == nullptr) {
        animator = &rows.add<tt::Animator>();
    }
    tt::Object* shaken = &rows;
    animator->bind("false", [shaken](bool on) {
        if (on) {
            tt::Tweens& tweens = shaken->scene()->tweens();
            // Killing a shake midway can leave the rows tilted, so the rotation is reset before
            // the next one starts. Clearing the flag does nothing; a running shake ends by itself.
            tweens.kill(*shaken);
            shaken->transform.rotation = 0;
            tweens.shake_rotation(*shaken, 0.5f, 5.0f, 12);
        }
    });
}

}  // namespace game::widgets
