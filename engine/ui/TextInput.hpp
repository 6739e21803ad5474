#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.hpp"

namespace tt {

// A one-line text field. Typed characters pass through `accepts` (all when unset); a tap
// focuses the field, and the window routes typed text to the focused one.
class TextInput : public ComponentOf<TextInput> {
public:
    std::string text;  // UTF-8
    std::string placeholder;
    std::size_t max_length = 64;  // in characters
    std::function<bool(char32_t)> accepts;
    std::function<void(const std::string&)> on_change;

    bool handles_pointer() const override { return true; }
    void on_pointer_down() override { focused = true; }

    // Adds UTF-8 text, character by character, as far as the filter and length allow.
    void type(const std::string& utf8);
    void backspace();

    bool focused = false;
};

}  // namespace tt
