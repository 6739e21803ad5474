#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "game/state/Texts.hpp"

namespace game {

// What a label says, by its key in the text table and the values of its "{}" places.
struct Wording {
    Wording(TextKey text_key) : key(text_key) {}  // NOLINT: a key alone is a whole wording
    Wording(TextKey text_key, std::vector<std::string> text_values)
        : key(text_key), values(std::move(text_values)) {}

    TextKey key;
    std::vector<std::string> values;

    std::string in(Language language) const;
};

// A label (or a text field's placeholder) that says its wording in the language the game
// speaks, from the frame the language changes; the language behaviour also refreshes hidden
// ones at once.
class TranslatedText : public tt::ComponentOf<TranslatedText> {
public:
    explicit TranslatedText(Wording shown) : wording(std::move(shown)) {}

    Wording wording;

    void on_enable() override { refresh(); }
    void update() override { refresh(); }
    void refresh();
};

}  // namespace game
