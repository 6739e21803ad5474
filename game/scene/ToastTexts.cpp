#include "game/scene/ToastTexts.hpp"

namespace game::toast_texts {

namespace {
bool russian(std::string_view lang) {
    return lang == "rus";
}

// The Russian noun after a number: 1, 21 звезду; 2-4, 22-24 звезды; 5-20, 25-30 звёзд.
std::string_view russian_stars(int n) {
    const int tens = n % 100;
    const int ones = n % 10;
    if (ones == 1 && tens != 11) {
        return "звезду";
    }
    if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
        return "звезды";
    }
    return "звёзд";
}
}  // namespace

std::string next_gift(long long seconds_left, std::string_view lang) {
    const long long minutes = seconds_left > 0 ? (seconds_left + 59) / 60 : 0;
    const std::string h = std::to_string(minutes / 60);
    const std::string m = std::to_string(minutes % 60);
    return russian(lang) ? "Следующий подарок через " + h + " ч " + m + " мин"
                         : "Next gift in " + h + " h " + m + " min";
}

std::string all_gifts_taken(std::string_view lang) {
    return russian(lang) ? "Все подарки недели получены" : "All gifts of the week are taken";
}

std::string solve_more_today(int questions, std::string_view lang) {
    const std::string n = std::to_string(questions);
    return russian(lang) ? "Решите ещё " + n + " сегодня" : "Solve " + n + " more today";
}

std::string day_passed(std::string_view lang) {
    return russian(lang) ? "Этот день прошёл" : "This day has passed";
}

std::string collect_more_stars(int stars, std::string_view lang) {
    const std::string n = std::to_string(stars);
    if (russian(lang)) {
        return "Соберите ещё " + n + " " + std::string(russian_stars(stars));
    }
    return "Collect " + n + (stars == 1 ? " more star" : " more stars");
}

std::string download_failure(DownloadFailure why, std::string_view lang) {
    switch (why) {
        case DownloadFailure::NoConnection:
            return russian(lang) ? "Нет соединения" : "No connection";
        case DownloadFailure::ServerRefused:
            return russian(lang) ? "Сервер отказал" : "The server refused";
        case DownloadFailure::NotAPack:
            return russian(lang) ? "Это не пакет локации" : "Not a location pack";
    }
    return {};
}

}  // namespace game::toast_texts
