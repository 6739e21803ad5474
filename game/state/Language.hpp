#pragma once

#include <optional>
#include <string_view>

namespace game {

// The two languages the game speaks. The store keeps them as "eng" and "rus" under "lang".
enum class Language { English, Russian };

// The store's spelling of a language.
std::string_view language_code(Language language);
// The language a stored code names; none for any other text.
std::optional<Language> language_from_code(std::string_view code);

// The language the game speaks now. Every reader and writer goes through here, so that where
// the value lives can change in this one place.
Language& current_language();

}  // namespace game
