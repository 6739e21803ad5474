#include "game/state/Localisations.hpp"

#include <string>

#include "engine/Assert.hpp"
#include "engine/Engine.hpp"
#include "game/state/Locations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
tt::Store& store() {
    return tt::Engine::current().store();
}
}  // namespace

const std::array<Localisations::Entry, 46> Localisations::table{{
    {"download_t", "Download the theme to play it!", "Скачайте тему чтобы играть в нее!"},
    {"download_t_but", "Download", "Скачать"},
    {"download_name_t", "Download theme", "Скачать тему"},
    {"loc_name_1", locations::of(1).eng, locations::of(1).rus},
    {"loc_name_2", locations::of(2).eng, locations::of(2).rus},
    {"loc_name_3", locations::of(3).eng, locations::of(3).rus},
    {"loc_name_4", locations::of(4).eng, locations::of(4).rus},
    {"loc_name_5", locations::of(5).eng, locations::of(5).rus},
    {"loc_name_6", locations::of(6).eng, locations::of(6).rus},
    {"loc_name_7", locations::of(7).eng, locations::of(7).rus},
    {"loc_name_8", locations::of(8).eng, locations::of(8).rus},
    {"loc_name_9", locations::of(9).eng, locations::of(9).rus},
    {"loc_name_10", locations::of(10).eng, locations::of(10).rus},
    {"loc_name_11", locations::of(11).eng, locations::of(11).rus},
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
    {"quick_play", "Quick play", "Быстрая игра"},
    {"rate_button_t", "Rate", "Оценить"},
    {"join_t", "Community", "Сообщество"},
    {"cp_t", "New game", "Новая игра"},
    {"gift_t", "Gift", "Подарок"},
    {"daily_title", "Daily challenge", "Ежедневное задание"},
    {"daily_hint", "Solve questions every day and claim coins", "Решай вопросы и забирай монеты"},
    {"day_1", "Day 1", "День 1"},
    {"day_2", "Day 2", "День 2"},
    {"day_3", "Day 3", "День 3"},
    {"day_4", "Day 4", "День 4"},
    {"day_5", "Day 5", "День 5"},
    {"day_6", "Day 6", "День 6"},
    {"day_7", "Day 7", "День 7"},
    {"quick_play_title", "Quick play", "Быстрая игра"},
}};

void Localisations::set_label(std::string_view name, tt::Text& text) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].label == name) {
            labels[i] = &text;
            return;
        }
    }
    tt::assert_that(false, "no translated label named " + std::string(name) +
                               ": add it to Localisations::table or name the label as it is there");
}

void Localisations::awake() {
    if (!store().has(keys::lang)) {
        store().set_string(keys::lang, "eng");
        if (ui_start_language_change != nullptr) {
            ui_start_language_change->set_active(true);
        }
    }
    lang = store().get_string(keys::lang);
    if (lang != "eng" && lang != "rus") {
        // A damaged store: any other value reads as English, and is stored so, so that the
        // language button and every reader of the key agree from here on.
        tt::Engine::current().log().warning("store: \"lang\" holds \"" + lang +
                                            "\", neither eng nor rus; playing in English");
        store().set_string(keys::lang, "eng");
        lang = "eng";
    }
    apply(lang);
}

void Localisations::ChangeLang() {
    if (lang == "rus") {
        store().set_string(keys::lang, "eng");
    } else if (lang == "eng") {
        store().set_string(keys::lang, "rus");
    }
    lang = store().get_string(keys::lang);
    apply(lang);
}

void Localisations::StartChangeLang(std::string l) {
    if (l != "eng" && l != "rus") {
        return;
    }
    store().set_string(keys::lang, l);
    lang = store().get_string(keys::lang);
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
