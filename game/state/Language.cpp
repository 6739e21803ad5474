/*
 * Converts between Language and its stored codes, and reads or changes the language in the session
 * of the scene on show. Nothing here writes to the store.
 */
#include "game/state/Language.hpp"

#include "game/state/GameSession.hpp"

namespace game {

namespace {
constexpr std::string_view english_code = "eng";
constexpr std::string_view russian_code = "rus";
}  // namespace

std::string_view language_code(Language language) {
    return language == Language::Russian ? russian_code : english_code;
}

// The match is exact, so "RUS" gives nullopt and the caller picks the fallback.
std::optional<Language> language_from_code(std::string_view code) {
    if (code == english_code) {
        return Language::English;
    }
    if (code == russian_code) {
        return Language::Russian;
    }
    return std::nullopt;
}

Language current_language() {
    const GameSession* session = GameSession::of_current_scene();
    return session != nullptr ? session->localisations.lang : Language::English;
}

void set_current_language(Language language) {
    // With no session the choice is dropped, and current_language() still answers English.
    if (GameSession* session = GameSession::of_current_scene()) {
        session->localisations.lang = language;
    }
}

}  // namespace game
