/*
 * Builds the settings popup, with its two sound switches and language flag, and the gear in the
 * menu that opens it. The SoundSettings on the holder object keeps the state: each switch reads it
 * through one function and changes it through another, so the card stores no copy that could go
 * stale. The flag likewise copies the picture of the menu's language button. The popup has to be
 * built before the gear, which looks it up by name.
 */
#include <functional>
#include <string>

#include "engine/core/Animator.hpp"
#include "engine/ui/Image.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/PopupKeys.hpp"
#include "game/scene/ScreenMusic.hpp"
#include "game/scene/SwitchLook.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/state/Localisations.hpp"
#include "game/state/SoundSettings.hpp"

namespace game {

namespace {
using widgets::box;

constexpr float switch_width = 190.0f;
constexpr float switch_height = 100.0f;

// Shows the language of the game as the menu's language button does.
class LanguageFlag : public tt::ComponentOf<LanguageFlag> {
public:
    const tt::Image* shown_by = nullptr;

    // Copies on each update instead of waiting for a language change, so nothing has to notify the
    // flag. Without an image of its own or a source it changes nothing.
    void update() override {
        if (auto* image = object().get<tt::Image>(); image != nullptr && shown_by != nullptr) {
            image->picture = shown_by->picture;
        }
    }
};

// A row of the card: its name on the left and, on the right, a switch that runs `action`.
void add_switch(tt::Object& card, const char* name, float y, TextKey title,
                std::function<bool()> is_on, std::function<void()> action) {
    tt::Object& row = card.add_child(std::string(name) + "_row");
    // The name's area ends at 65% of the 700 wide row, at 455, and the switch starts at 700 - 190
    // = 510, so 55 stay free between them.
    row.rect = box(0.5f, y, 700.0f, 120.0f);
    widgets::label(row, std::string(name) + "_t", title, {{0, 0}, {0.65f, 1}, {0, 0}, {0, 0}},
                   theme::heading_size, theme::panel_text);

    tt::Image& track =
        widgets::panel(row, name, box(1.0f, 0.5f, switch_width, switch_height, -switch_width / 2),
                       theme::positive, switch_height / 2);
    tt::Image& knob = widgets::panel(track.object(), std::string(name) + "_knob",
                                     box(0.5f, 0.5f, switch_height - 16.0f, switch_height - 16.0f),
                                     theme::light_text, (switch_height - 16.0f) / 2);
    // The knob lies over the track, and the press action is on the track, so the knob must let the
    // tap through.
    knob.raycast_target = false;
    auto& look = track.object().add<SwitchLook>();
    look.is_on = std::move(is_on);
    look.knob = &knob.object();
    // The 84 wide knob and its travel of 90 cover 174 of the 190 wide track. That leaves 8 at each
    // end, the same gap as above and below the knob.
    look.travel = switch_width - switch_height;
    widgets::on_press(track.object(), std::move(action));
}

void add_settings_popup(SceneContext& context, SoundSettings& settings,
                        Localisations& localisations) {
    widgets::Popup popup = widgets::popup(context.canvas, "settings_popup", 860.0f, 820.0f);
    popup.root.set_active(false);
    widgets::label(popup.card, "settings_t", TextKey::settings,
                   box(0.5f, 0.0f, 640.0f, 110.0f, 0.0f, 95.0f), theme::heading_size,
                   theme::panel_text);
    // Rows are placed by a fraction of the card's height: 0.38 and 0.56 of 820 are about 148
    // apart, so rows 120 high keep a gap of about 28. The functions hold settings by reference, so
    // it must outlive the switches.
    add_switch(
        popup.card, "sound_toggle", 0.38f, TextKey::sound,
        [&settings] { return settings.sound_on(); }, [&settings] { settings.ToggleSound(); });
    add_switch(
        popup.card, "music_toggle", 0.56f, TextKey::music,
        [&settings] { return settings.music_on(); }, [&settings] { settings.ToggleMusic(); });

    // The language switch, as on the menu: the flag shows the language spoken now.
    tt::Image& flag = widgets::panel(popup.card, "settings_lang_frame",
                                     box(0.5f, 0.8f, 190.0f, 132.0f), theme::light_text, 18.0f);
    flag.outline = theme::muted_text;
    flag.outline_width = 5.0f;
    tt::Object& lang = flag.object().add_child("settings_lang");
    lang.rect = tt::RectTransform::stretch(16.0f);
    auto& picture = lang.add<tt::Image>();
    picture.preserve_aspect = false;
    // The pointer is read once, here, so but_lang must already be set when the popup is built.
    lang.add<LanguageFlag>().shown_by = localisations.but_lang;
    widgets::bind(lang, context.actions, {"Localisations.ChangeLang"});

    // The handler runs long after the local popup value is gone, so it captures the scene object
    // itself through this reference.
    tt::Object& root = popup.root;
    widgets::on_press(widgets::close_control(popup.card, "settings_close"),
                      [&root] { widgets::close_popup(root); });
}

// The gear in the menu's top row that opens the settings.
void add_settings_button(SceneContext& context) {
    tt::Object* safe = context.menu_ui->find("menu_safe_area");
    tt::Object* popup = context.canvas.find("settings_popup");
    tt::Object& gear = widgets::button(*safe, "settings_button", box(0.91f, 0.12f, 120.0f, 120.0f),
                                       theme::accent, 60.0f);
    widgets::label(gear, "settings_icon", "⚙", tt::RectTransform::stretch(), 80.0f,
                   theme::on_accent_text);
    widgets::on_press(gear, [popup] {
        popup->set_active(true);
        popup->get<tt::Animator>()->set_bool("start", true);
    });
}
}  // namespace

// Expects menu_ui to be set and to contain menu_safe_area, where the gear goes.
void build_settings(SceneContext& context) {
    tt::Object& holder = context.canvas.add_child("Settings");
    auto& settings = holder.add<SoundSettings>();
    holder.add<PopupKeys>();
    auto& music = holder.add<ScreenMusic>();
    music.questions_ui = context.questions_ui;
    // Looked up by name, so the single-list screen has to be built first. With a null here
    // ScreenMusic would take quick play for closed and play the menu loop over it.
    music.quick_play = context.canvas.find("GameScreenUI");
    add_settings_popup(context, settings, widgets::the<Localisations>(context));
    add_settings_button(context);
}

}  // namespace game
