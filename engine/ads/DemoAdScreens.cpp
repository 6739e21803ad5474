/*
 * Builds the demo video overlay and the consent form from plain UI objects, each on the first call
 * that asks for it, and hands back the same one afterwards. Both are built inactive under the root
 * of the kept scene, and they appear when their component's play() or open() activates them. Their
 * controls only call finish() or answer() on that component, which then runs the callback of
 * whoever opened the screen.
 */
#include "engine/ads/DemoAdScreens.hpp"

#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/ads/DemoConsentForm.hpp"
#include "engine/ads/DemoVideo.hpp"
#include "engine/core/Scene.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"

namespace tt {

namespace {

constexpr Color shade{6, 8, 20, 240};
constexpr Color card_top{255, 255, 255, 255};
constexpr Color card_bottom{228, 234, 250, 255};
constexpr Color ink{40, 44, 70, 255};
constexpr Color white{255, 255, 255, 255};
constexpr Color agree{88, 190, 90, 255};
constexpr Color agree_rim{40, 120, 50, 255};
constexpr Color neutral{150, 158, 185, 255};
constexpr Color neutral_rim{95, 102, 130, 255};

// A rectangle of w x h centred on the point (x, y) of the parent, given as fractions, moved by
// (dx, dy) pixels.
RectTransform centred(float x, float y, float w, float h, float dx = 0.0f, float dy = 0.0f) {
    // Both anchors are the same point, so the size stays fixed whatever the parent's size. For w =
    // 130 and dx = -100 the horizontal offsets are -165 and -35, a box 130 wide whose centre lies
    // 100 pixels left of the anchor.
    return {{x, y}, {x, y}, {dx - w / 2, dy - h / 2}, {dx + w / 2, dy + h / 2}};
}

Object& child(Object& parent, std::string name, RectTransform rect) {
    Object& object = parent.add_child(std::move(name));
    object.rect = rect;
    return object;
}

Image& fill(Object& object, Color top, Color bottom, float corner) {
    auto& image = object.add<Image>(top);
    image.gradient_bottom = bottom;
    image.corner_radius = corner;
    return image;
}

Text& text(Object& parent, std::string name, std::string words, RectTransform rect, float size,
           Color color) {
    return child(parent, std::move(name), rect).add<Text>(std::move(words), size, color);
}

Button& control(Object& parent, std::string name, RectTransform rect, Color face, Color rim,
                std::string words) {
    Object& button = child(parent, std::move(name), rect);
    // The difference of the offsets is the height, wherever the rectangle was moved to, and half
    // of it rounds the ends fully: a 640 x 140 control gets a radius of 70, and the 130 x 130
    // close control becomes a circle.
    Image& look = fill(button, face, rim, (rect.offset_max.y - rect.offset_min.y) / 2);
    look.outline = rim;
    look.outline_width = 5.0f;
    text(button, button.name + "_label", std::move(words), RectTransform::stretch(16.0f), 48.0f,
         white);
    return button.add<Button>();
}

// A consent SDK speaks the device's language, not the game's.
bool device_speaks_russian() {
    // The first variable that is set and not empty decides alone, in the usual locale order of
    // precedence. With LC_ALL=en_US.UTF-8 and LANG=ru_RU.UTF-8 the answer is false, while an empty
    // LC_ALL is passed over as if it were unset.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value != nullptr && *value != '\0') {
            return std::string_view(value).starts_with("ru");
        }
    }
    return false;
}

}  // namespace

DemoVideo& DemoAdScreens::video() {
    // Once built, the overlay is reused for both networks, so whatever differs between shows has
    // to be set by play() and not here.
    if (DemoVideo* built = video_.get()) {
        return *built;
    }
    Object& overlay = child(kept_.root(), "ad_video", RectTransform::stretch());
    // Building must not show anything: play() activates the overlay once its texts and callback
    // are in place.
    overlay.set_active(false);
    fill(overlay, shade, shade, 0.0f);  // takes every tap meant for the game beneath
    auto& player = overlay.add<DemoVideo>();

    Object& screen = child(overlay, "ad_video_screen", centred(0.5f, 0.45f, 1000.0f, 620.0f));
    Image& picture = fill(screen, Color{255, 122, 89, 255}, Color{120, 60, 200, 255}, 40.0f);
    picture.outline = white;
    picture.outline_width = 6.0f;
    // The picture is decoration and takes no taps itself; the shade behind it does.
    picture.raycast_target = false;
    text(screen, "ad_video_play", "▶", centred(0.5f, 0.4f, 300.0f, 260.0f), 220.0f,
         white.with_alpha(220))
        .shadow = true;
    // The component reaches its texts and bar through these pointers. The name starts empty
    // because play() writes the network's name on each show.
    player.network =
        &text(screen, "ad_video_network", "", centred(0.5f, 0.82f, 900.0f, 90.0f), 60.0f, white);
    player.network->shadow = true;

    Object& bar = child(overlay, "ad_video_progress", centred(0.5f, 0.65f, 1000.0f, 28.0f));
    player.progress = &bar.add<ProgressBar>();
    player.progress->background = Color{255, 255, 255, 60};
    player.progress->fill = Color{255, 190, 40, 255};
    player.progress->corner_radius = 14.0f;

    // The timer and the close control keep clear of a notch.
    const float top = platform_.safe_area().y + 100.0f;
    // With a safe area that starts at 40, top is 140 and the 130-pixel box spans 75 to 205 below
    // the upper edge. The value is read once, when the overlay is built.
    Object& clock =
        child(overlay, "ad_video_timer", centred(1.0f, 0.0f, 130.0f, 130.0f, -100.0f, top));
    Image& dial = fill(clock, Color{0, 0, 0, 150}, Color{0, 0, 0, 150}, 65.0f);
    dial.outline = white;
    dial.outline_width = 5.0f;
    dial.raycast_target = false;
    player.countdown =
        &text(clock, "ad_video_countdown", "5", RectTransform::stretch(), 64.0f, white);

    Button& close =
        control(overlay, "ad_video_close", centred(0.0f, 0.0f, 130.0f, 130.0f, 100.0f, top),
                Color{60, 64, 84, 255}, Color{25, 28, 40, 255}, "✕");
    // Closing early counts as not watched. A press after the video has ended does nothing, since
    // finish() ignores calls when no video is playing.
    close.on_press = [&player] { player.finish(false); };

    video_ = &player;
    return player;
}

DemoConsentForm& DemoAdScreens::consent_form() {
    if (DemoConsentForm* built = consent_form_.get()) {
        return *built;
    }
    // The language is chosen once, at the first build, and the form keeps it for the rest of its
    // life.
    const bool russian = device_speaks_russian();
    Object& panel = child(kept_.root(), "consent_form", RectTransform::stretch());
    panel.set_active(false);
    // Fills the whole screen behind the card, but more lightly than the video's shade, so the game
    // stays visible around the form.
    fill(panel, Color{0, 0, 0, 170}, Color{0, 0, 0, 170}, 0.0f);
    auto& form = panel.add<DemoConsentForm>();

    Object& card = child(panel, "consent_card", centred(0.5f, 0.5f, 900.0f, 1040.0f));
    Image& face = fill(card, card_top, card_bottom, 40.0f);
    face.outline = neutral_rim;
    face.outline_width = 4.0f;
    text(card, "consent_title", russian ? "Ваша конфиденциальность" : "Your privacy",
         centred(0.5f, 0.1f, 800.0f, 100.0f), 60.0f, ink);
    Text& body = text(card, "consent_text",
                      russian ? "Эта игра показывает видео за награду от рекламных партнёров. "
                                "Они могут использовать данные этого устройства, чтобы "
                                "подбирать видео для вас."
                              : "This game plays rewarded videos from its ad partners. They may "
                                "use data from this device to choose the videos you see.",
                      centred(0.5f, 0.4f, 780.0f, 440.0f), 44.0f, ink);
    body.wrap = true;
    Button& accept = control(card, "consent_accept", centred(0.5f, 0.72f, 640.0f, 140.0f), agree,
                             agree_rim, russian ? "Согласиться" : "Consent");
    // The form hides itself and passes the answer on, so the controls need to know nothing of the
    // SDK that opened it.
    accept.on_press = [&form] { form.answer(true); };
    Button& decline = control(card, "consent_decline", centred(0.5f, 0.88f, 640.0f, 120.0f),
                              neutral, neutral_rim, russian ? "Не соглашаться" : "Do not consent");
    decline.on_press = [&form] { form.answer(false); };

    consent_form_ = &form;
    return form;
}

// Never builds the overlay: before the first show, and between shows, the result is null. The
// networks ask this before they call video(), because a second play() would replace the callback
// of the video already running.
DemoVideo* DemoAdScreens::video_on_show() const {
    DemoVideo* player = video_.get();
    return player != nullptr && player->playing() ? player : nullptr;
}

}  // namespace tt
