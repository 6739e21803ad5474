#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Object.hpp"
#include "engine/Picture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// The interface language, "eng" or "rus", kept under the key "lang". The very first start
// stores "eng" and shows the chooser; later the language button toggles it. Applying a
// language sets the language button's picture and rewrites every label of its table.
class Localisations : public tt::ComponentOf<Localisations> {
public:
    struct Entry {
        std::string_view label;  // the name of the label's object in the scene
        std::string_view eng;
        std::string_view rus;
    };
    static const std::array<Entry, 46> table;

    static inline std::string lang = "eng";

    tt::Image* but_lang = nullptr;  // the language button; its picture shows the language
    tt::PictureRef eng_spr;
    tt::PictureRef rus_spr;
    tt::Object* ui_start_language_change = nullptr;  // the chooser of the first start
    std::array<tt::Text*, table.size()> labels{};    // parallel to the table, set by the scene

    // Gives the table's label of that name its object in the scene; a name the table does not
    // have is a layout mistake and fails at start-up.
    void set_label(std::string_view name, tt::Text& text);

    void awake() override;
    void ChangeLang();
    void StartChangeLang(std::string l);

private:
    void apply(const std::string& code);
};

}  // namespace game
