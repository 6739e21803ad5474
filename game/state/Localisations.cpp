/*
 * Decides which language the interface speaks and puts it on the screen. The start, the language
 * button and the first-start chooser all end in speak(), which makes the language current and then
 * refreshes the labels. A new choice goes to the store before it is shown. ChangeLang() toggles
 * from the current language rather than from the store, so it relies on awake() having brought the
 * two together.
 */
#include "game/state/Localisations.hpp"

#include <string>

#include "engine/Engine.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"
#include "game/state/TranslatedText.hpp"

namespace game {

namespace {
tt::Store& store(const tt::Object& object) {
    return GameSession::of(object).store();
}
}  // namespace

void Localisations::awake() {
    // The absence of the key marks a first start. English is stored before the player answers, so
    // a later start finds the key and leaves the chooser alone.
    if (!store(object()).has(keys::lang)) {
        store(object()).set_string(keys::lang, language_code(Language::English));
        if (ui_start_language_change != nullptr) {
            ui_start_language_change->set_active(true);
        }
    }
    const std::string stored = store(object()).get_string(keys::lang);
    const std::optional<Language> known = language_from_code(stored);
    if (!known) {
        // A damaged store: any other value reads as English, and is stored so, so that the
        // language button and every reader of the key agree from here on.
        GameSession::of(object()).log().warning("store: \"lang\" holds \"" + stored +
                                                "\", neither eng nor rus; playing in English");
        store(object()).set_string(keys::lang, language_code(Language::English));
    }
    speak(known.value_or(Language::English));
}

void Localisations::ChangeLang() {
    const Language other =
        current_language() == Language::Russian ? Language::English : Language::Russian;
    store(object()).set_string(keys::lang, language_code(other));
    speak(other);
}

void Localisations::StartChangeLang(std::string_view code) {
    const std::optional<Language> chosen = language_from_code(code);
    if (!chosen) {
        return;
    }
    store(object()).set_string(keys::lang, language_code(*chosen));
    speak(*chosen);
    if (ui_start_language_change != nullptr) {
        ui_start_language_change->set_active(false);
    }
}

void Localisations::speak(Language language) {
    // This has to come before the labels are visited, because refresh() is not told the language.
    set_current_language(language);
    if (but_lang != nullptr) {
        but_lang->picture = language == Language::Russian ? rus_spr : eng_spr;
    }
    if (tt::Scene* scene = object().scene()) {
        scene->root().visit([](tt::Object& shown) {
            if (auto* label = shown.get<TranslatedText>()) {
                label->refresh();
            }
        });
    }
}

}  // namespace game
