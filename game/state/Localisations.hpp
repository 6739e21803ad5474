#pragma once

#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/pictures/Picture.hpp"
#include "engine/ui/Image.hpp"
#include "game/state/Language.hpp"

namespace game {

// The interface language, kept under the key "lang". The very first start stores English and
// shows the chooser; later the language button toggles it. Applying a language sets the
// language button's picture and rewrites every translated label of the scene, hidden or not.
class Localisations : public tt::ComponentOf<Localisations> {
public:
    tt::Image* but_lang = nullptr;  // the language button; its picture shows the language
    tt::PictureRef eng_spr;
    tt::PictureRef rus_spr;
    tt::Object* ui_start_language_change = nullptr;  // the chooser of the first start

    void awake() override;
    void ChangeLang();
    // The chooser's choice, by the store's code of the language; any other code does nothing.
    void StartChangeLang(std::string_view code);

private:
    void speak(Language language);
};

}  // namespace game
