#include "game/state/Language.hpp"

namespace game {

namespace {
constexpr std::string_view english_code = "eng";
constexpr std::string_view russian_code = "rus";
}  // namespace

std::string_view language_code(Language language) {
    return language == Language::Russian ? russian_code : english_code;
}

std::optional<Language> language_from_code(std::string_view code) {
    if (code == english_code) {
        return Language::English;
    }
    if (code == russian_code) {
        return Language::Russian;
    }
    return std::nullopt;
}

Language& current_language() {
    static Language spoken = Language::English;
    return spoken;
}

}  // namespace game
