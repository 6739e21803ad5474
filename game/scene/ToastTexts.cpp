/*
 * Builds the toasts' words from the text table in the language passed in, filling in numbers
 * already turned to strings. Only the star message picks its table entry by the number, through a
 * helper that knows the plural forms.
 */
#include "game/scene/ToastTexts.hpp"

#include "game/state/Texts.hpp"

namespace game::toast_texts {

namespace {
// The form of "star" after a number. English: 1 star, 2 stars. Russian: 1, 21 звезду;
// 2-4, 22-24 звезды; 5-20, 25-30 звёзд.
TextKey collect_stars_form(int n, Language language) {
    if (language == Language::English) {
        return n == 1 ? TextKey::collect_one_more_star : TextKey::collect_many_more_stars;
    }
    // The last two digits settle the teens, which all take the "many" form: 21 passes as "one" and
    // 22 as "a few", while 11, 12 and 111 fall through to the last return.
    const int tens = n % 100;
    const int ones = n % 10;
    if (ones == 1 && tens != 11) {
        return TextKey::collect_one_more_star;
    }
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        return TextKey::collect_a_few_more_stars;
    }
    return TextKey::collect_many_more_stars;
}
}  // namespace

std::string next_gift(long long seconds_left, Language language) {
    // Adding 59 before dividing rounds up, so 3601 seconds become 61 minutes, told as 1 and 1;
    // zero or less gives 0 and 0.
    const long long minutes = seconds_left > 0 ? (seconds_left + 59) / 60 : 0;
    return text_with(TextKey::next_gift,
                     {std::to_string(minutes / 60), std::to_string(minutes % 60)}, language);
}

std::string all_gifts_taken(Language language) {
    return std::string(text(TextKey::all_gifts_taken, language));
}

std::string solve_more_today(int questions, Language language) {
    return text_with(TextKey::solve_more_today, {std::to_string(questions)}, language);
}

std::string day_passed(Language language) {
    return std::string(text(TextKey::day_passed, language));
}

std::string collect_more_stars(int stars, Language language) {
    return text_with(collect_stars_form(stars, language), {std::to_string(stars)}, language);
}

std::string download_failure(DownloadFailure why, Language language) {
    switch (why) {
        case DownloadFailure::NoConnection:
            return std::string(text(TextKey::download_no_connection, language));
        case DownloadFailure::ServerRefused:
            return std::string(text(TextKey::download_server_refused, language));
        case DownloadFailure::NotAPack:
            return std::string(text(TextKey::download_not_a_pack, language));
    }
    // Reached only by a value outside the three enumerators.
    return {};
}

}  // namespace game::toast_texts
