/*
 * Builds the resource path of a location 1 picture. The index is looked up in a short table first;
 * when it is not there, the Russian title is recased and used as the file name.
 */
#include "game/play/BuiltInPhotos.hpp"

#include <array>
#include <utility>

#include "engine/core/Utf8.hpp"

namespace game {

namespace {

// Pictures of location 1 whose file names do not follow the title.
constexpr std::array<std::pair<int, std::string_view>, 5> kRenamed{{
    {4, "Время приключений1"},
    {5, "Даша путешественница"},
    {7, "Барашек Шон"},
    {19, "Ам Ням"},
    {48, "Макс стилл"},
}};

// In Unicode the capitals А-Я and A-Z lie 0x20 below their small letters, so one offset serves
// both. Ё lies outside А-Я and at another distance from ё, so it needs its own case.
char32_t lower(char32_t c) {
    if ((c >= U'А' && c <= U'Я') || (c >= U'A' && c <= U'Z')) {
        return c + 0x20;
    }
    if (c == U'Ё') {
        return U'ё';
    }
    return c;
}

}  // namespace

std::string BuiltInPhotos::first_letter_capital(std::string_view text) {
    std::string result;
    bool first = true;
    for (char32_t c : tt::utf8_decode(text)) {
        result += tt::utf8_encode(first ? c : lower(c));
        first = false;
    }
    return result;
}

std::string BuiltInPhotos::location1_path(int index, std::string_view rus_title) {
    for (const auto& [renamed_index, file] : kRenamed) {
        if (renamed_index == index) {
            return std::string(folder) + std::string(file);
        }
    }
    return std::string(folder) + first_letter_capital(rus_title);
}

}  // namespace game
