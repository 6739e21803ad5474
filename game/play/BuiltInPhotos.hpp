#pragma once

#include <string>
#include <string_view>

namespace game {

// Where the pictures of location 1 (and, mirrored, location 11) live among the pictures that
// ship with the game. A picture is named after its cartoon's Russian title written with only
// its first letter capital; five pictures kept the names they were delivered under.
class BuiltInPhotos {
public:
    static constexpr std::string_view end_photo = "Photo/Лого";
    static constexpr std::string_view folder = "Photo/Мультсериалы ГОТОВАЯ/";

    // The resource path of question `index` of location 1, whose Russian title is `rus_title`.
    static std::string location1_path(int index, std::string_view rus_title);
    // "ГУБКА БОБ" -> "Губка боб": the first letter kept, every other Cyrillic or Latin capital
    // lowered.
    static std::string first_letter_capital(std::string_view text);
};

}  // namespace game
