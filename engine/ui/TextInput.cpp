/*
 * Edits the text by whole characters and reports to on_change at most once per call, only after a
 * real change.
 */
#include "engine/ui/TextInput.hpp"

#include "engine/core/Utf8.hpp"

namespace tt {

void TextInput::type(const std::string& utf8) {
    bool changed = false;
    for (char32_t c : utf8_decode(utf8)) {
        if (utf8_length(text) >= max_length) {
            break;
        }
        if (accepts && !accepts(c)) {
            continue;
        }
        text += utf8_encode(c);
        changed = true;
    }
    if (changed && on_change) {
        on_change(text);
    }
}

void TextInput::backspace() {
    if (text.empty()) {
        return;
    }
    std::size_t cut = text.size() - 1;
    // Bytes of the form 10xxxxxx continue a character; stepping back to its lead byte removes both
    // bytes of C3 A9.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    text.erase(cut);
    if (on_change) {
        on_change(text);
    }
}

}  // namespace tt
