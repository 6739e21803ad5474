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

// The language the game speaks now: the main scene's session keeps it; the splash, which has no
// session, speaks English.
Language current_language();
void set_current_language(Language language);

}  // namespace game
