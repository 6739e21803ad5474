#pragma once

#include <string>

#include "engine/Object.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/state/Localisations.hpp"

namespace game {

// A label (or a text field's placeholder) of a screen outside the language table that follows
// the language as well: it shows its English or Russian text, whichever the game speaks, from
// the frame the language changes.
class BilingualText : public tt::ComponentOf<BilingualText> {
public:
    BilingualText() = default;
    BilingualText(std::string english, std::string russian)
        : eng(std::move(english)), rus(std::move(russian)) {}

    std::string eng;
    std::string rus;

    void on_enable() override { apply(); }
    void update() override { apply(); }

private:
    void apply() {
        const std::string& wanted = Localisations::lang == "rus" ? rus : eng;
        if (auto* text = object().get<tt::Text>(); text != nullptr && text->text != wanted) {
            text->text = wanted;
        }
        if (auto* input = object().get<tt::TextInput>();
            input != nullptr && input->placeholder != wanted) {
            input->placeholder = wanted;
        }
    }
};

}  // namespace game
