#include "game/state/Localisations.hpp"

#include <stdexcept>

#include "engine/Engine.hpp"

namespace game {

namespace {
tt::Store& store() {
    return tt::Engine::current().store();
}
}  // namespace

const std::array<Localisations::Entry, 31> Localisations::table{{
    {"download_t", "Download the theme to play it!", "Скачайте тему чтобы играть в нее!"},
    {"download_t_but", "Download", "Скачать"},
    {"download_name_t", "Download theme", "Скачать тему"},
    {"loc_name_1", "Cartoons", "Мультсериалы"},
    {"loc_name_2", "Cartoons 2016-19", "Мультфильмы 2016-19"},
    {"loc_name_3", "90S Cartoons", "Мультфильмы 90ых"},
    {"loc_name_4", "Full-Length", "Полнометражные"},
    {"loc_name_5", "Disney", "Дисней"},
    {"loc_name_6", "Adult Swim", "Adult Swim"},
    {"loc_name_7", "Russian", "Русские"},
    {"loc_name_8", "Soviet", "Советские"},
    {"loc_name_9", "Anime", "Аниме"},
    {"loc_name_10", "Different", "Разные"},
    {"loc_name_11", "All-in-One", "Все смешано"},
    {"podsk_name_1", "1 letter", "1 буква"},
    {"podsk_name_2", "Weed out", "Отсеять"},
    {"podsk_name_3", "Skip", "Пропустить"},
    {"podsk_text_1", "Show 1 letter", "Показать 1 букву"},
    {"podsk_text_2", "Weed out extra letters", "Отсеять лишние буквы"},
    {"podsk_text_3", "Skip the question", "Пропустить вопрос"},
    {"podsk_buy_1", "Buy", "Купить"},
    {"podsk_buy_2", "Buy", "Купить"},
    {"podsk_buy_3", "Buy", "Купить"},
    {"win_text", "CORRECTLY", "ВЕРНО"},
    {"play", "PLAY", "ИГРАТЬ"},
    {"dayly", "daily bonus", "ЕЖЕДНЕВНЫЙ БОНУС"},
    {"cartoon", "Cartoons", "МУЛЬТФИЛЬМЫ"},
    {"info", "information", "Информация"},
    {"info_1", "All errors in the game, please report to the mailbox",
     "Обо всех найденных ошибках в игре просьба сообщить на почтовый ящик"},
    {"play_loc", "Play", "Играть"},
    {"rate_t", "Leave your feedback", "Оставь свой отзыв"},
}};

void Localisations::set_label(std::string_view name, tt::Text& text) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].label == name) {
            labels[i] = &text;
            return;
        }
    }
    throw std::logic_error("no translated label named " + std::string(name));
}

void Localisations::awake() {
    if (!store().has("lang")) {
        store().set_string("lang", "eng");
        if (ui_start_language_change != nullptr) {
            ui_start_language_change->set_active(true);
        }
    }
    lang = store().get_string("lang");
    apply(lang);
}

void Localisations::ChangeLang() {
    if (lang == "rus") {
        store().set_string("lang", "eng");
    } else if (lang == "eng") {
        store().set_string("lang", "rus");
    }
    lang = store().get_string("lang");
    apply(lang);
}

void Localisations::StartChangeLang(std::string l) {
    if (l != "eng" && l != "rus") {
        return;
    }
    store().set_string("lang", l);
    lang = store().get_string("lang");
    apply(lang);
    if (ui_start_language_change != nullptr) {
        ui_start_language_change->set_active(false);
    }
}

void Localisations::apply(const std::string& code) {
    const bool russian = code == "rus";
    if (!russian && code != "eng") {
        return;
    }
    if (but_lang != nullptr) {
        but_lang->picture = russian ? rus_spr : eng_spr;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (labels[i] != nullptr) {
            labels[i]->text = russian ? table[i].rus : table[i].eng;
        }
    }
}

}  // namespace game
