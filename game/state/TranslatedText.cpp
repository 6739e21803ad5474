/*
 * Turns a wording into words in the current language and writes them into the label or text field
 * on the same object. Each is written only when it differs, so an unchanged frame assigns nothing.
 */
#include "game/state/TranslatedText.hpp"

#include <string_view>
#include <vector>

#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"

namespace game {

std::string Wording::in(Language language) const {
    const std::vector<std::string_view> places(values.begin(), values.end());
    return text_with_values(key, places, language);
}

void TranslatedText::refresh() {
    // Runs every frame for every label: a text without values is compared where it stands.
    const Language language = current_language();
    // Declared at function level because `wanted` may be a view into it until the last assignment.
    std::string filled;
    if (!wording.values.empty()) {
        filled = wording.in(language);
    }
    const std::string_view wanted =
        wording.values.empty() ? text(wording.key, language) : std::string_view(filled);
    if (auto* label = object().get<tt::Text>(); label != nullptr && label->text != wanted) {
        label->text = wanted;
    }
    if (auto* input = object().get<tt::TextInput>();
        input != nullptr && input->placeholder != wanted) {
        input->placeholder = wanted;
    }
}

}  // namespace game
