/*
 * Holds the interface's words in both languages in one compile-time table and looks them up by
 * key. The table stands in the order of the enum, which is checked while building, so text() uses
 * the key as an index and needs no search. text_with_values() takes a text from there and fills
 * its {} marks from left to right; text_with() does the same for values listed at the call. The
 * two location functions return keys, not words, which they reach by counting on from the key of
 * location 1.
 */
#include "game/state/Texts.hpp"

#include <array>
#include <cstddef>

#include "engine/core/Assert.hpp"
#include "game/state/Locations.hpp"

namespace game {

namespace {

// The words are views of string literals, which live as long as the program, so a view returned by
// text() does not go stale.
struct Entry {
    // Read by the order check alone; a lookup goes by the entry's position.
    TextKey key;  // written beside the words so that the table reads as a list of texts
    std::string_view eng;
    // Needs as many {} marks as the English text, with the values in the same order, because a
    // caller passes one list for either language. "Next gift in {} h {} min" takes hours, then
    // minutes, in both.
    std::string_view rus;
};

// Texts that read the same in both languages are the game's name, the names a player looks
// for whatever language is set, and the download's status words as the game has always shown
// them.
constexpr auto table = std::to_array<Entry>({
    {TextKey::game_title, "Toon Tiles", "Toon Tiles"},
    {TextKey::splash_tagline, "Spell the cartoon!", "Spell the cartoon!"},
    {TextKey::language_title, "Language · Язык", "Language · Язык"},
    {TextKey::english, "English", "English"},
    {TextKey::russian, "Русский", "Русский"},

    {TextKey::menu_play, "PLAY", "ИГРАТЬ"},
    {TextKey::cartoons, "Cartoons", "МУЛЬТФИЛЬМЫ"},
    {TextKey::daily_bonus, "daily bonus", "ЕЖЕДНЕВНЫЙ БОНУС"},
    {TextKey::gift, "Gift", "Подарок"},
    {TextKey::quick_play, "Quick play", "Быстрая игра"},
    {TextKey::community, "Community", "Сообщество"},
    {TextKey::new_game, "New game", "Новая игра"},
    {TextKey::cash_out, "$ Cash out", "$ Вывод денег"},
    {TextKey::information, "information", "Информация"},
    {TextKey::report_errors, "All errors in the game, please report to the mailbox",
     "Обо всех найденных ошибках в игре просьба сообщить на почтовый ящик"},
    {TextKey::settings, "Settings", "Настройки"},
    {TextKey::sound, "Sound", "Звук"},
    {TextKey::music, "Music", "Музыка"},

    {TextKey::play, "Play", "Играть"},
    {TextKey::location_name_1, "Cartoons", "Мультсериалы"},
    {TextKey::location_name_2, "Cartoons 2016-19", "Мультфильмы 2016-19"},
    {TextKey::location_name_3, "90S Cartoons", "Мультфильмы 90ых"},
    {TextKey::location_name_4, "Full-Length", "Полнометражные"},
    {TextKey::location_name_5, "Disney", "Дисней"},
    {TextKey::location_name_6, "Adult Swim", "Adult Swim"},
    {TextKey::location_name_7, "Russian", "Русские"},
    {TextKey::location_name_8, "Soviet", "Советские"},
    {TextKey::location_name_9, "Anime", "Аниме"},
    {TextKey::location_name_10, "Different", "Разные"},
    {TextKey::location_name_11, "All-in-One", "Все смешано"},
    {TextKey::download_title, "Download theme", "Скачать тему"},
    {TextKey::download_prompt, "Download the theme to play it!",
     "Скачайте тему чтобы играть в нее!"},
    {TextKey::download, "Download", "Скачать"},
    {TextKey::download_done, "Succestly", "Succestly"},
    {TextKey::download_error, "Error", "Error"},
    {TextKey::download_no_connection, "No connection", "Нет соединения"},
    {TextKey::download_server_refused, "The server refused", "Сервер отказал"},
    {TextKey::download_not_a_pack, "Not a location pack", "Это не пакет локации"},
    {TextKey::location_passed, "Location passed", "Локация пройдена"},
    {TextKey::restart, "restart", "заново"},
    {TextKey::location_passed_message_1, "You passed the location 'Cartoons'!",
     "Вы прошли локацию 'Мультсериалы'!"},
    {TextKey::location_passed_message_2, "You passed the location 'Cartoons 2016-19'!",
     "Вы прошли локацию 'Мультфильмы 2016-19'!"},
    {TextKey::location_passed_message_3, "You passed the location '90S Cartoons'!",
     "Вы прошли локацию 'Мультфильмы 90ых'!"},
    {TextKey::location_passed_message_4, "You passed the location 'Full-Length'!",
     "Вы прошли локацию 'Полнометражные'!"},
    {TextKey::location_passed_message_5, "You passed the location 'Disney'!",
     "Вы прошли локацию 'Дисней'!"},
    {TextKey::location_passed_message_6, "You passed the location 'Adult Swim'!",
     "Вы прошли локацию 'Adult Swim'!"},
    {TextKey::location_passed_message_7, "You passed the location 'Russian'!",
     "Вы прошли локацию 'Русские'!"},
    {TextKey::location_passed_message_8, "You passed the location 'Soviet'!",
     "Вы прошли локацию 'Советские'!"},
    {TextKey::location_passed_message_9, "You passed the location 'Anime'!",
     "Вы прошли локацию 'Аниме'!"},
    {TextKey::location_passed_message_10, "You passed the location 'Different'!",
     "Вы прошли локацию 'Разные'!"},
    {TextKey::location_passed_message_11, "You passed the location 'All-In-One'!",
     "Вы прошли локацию 'Все смешано'!"},
    {TextKey::location_complete, "Location complete!", "Локация пройдена!"},

    {TextKey::correct, "CORRECTLY", "ВЕРНО"},
    {TextKey::ok, "OK", "OK"},
    {TextKey::one_letter_name, "1 letter", "1 буква"},
    {TextKey::weed_out_name, "Weed out", "Отсеять"},
    {TextKey::skip_name, "Skip", "Пропустить"},
    {TextKey::one_letter_description, "Show 1 letter", "Показать 1 букву"},
    {TextKey::weed_out_description, "Weed out extra letters", "Отсеять лишние буквы"},
    {TextKey::skip_description, "Skip the question", "Пропустить вопрос"},
    {TextKey::buy, "Buy", "Купить"},
    {TextKey::play_again, "Play again", "Играть снова"},
    {TextKey::leave_feedback, "Leave your feedback", "Оставь свой отзыв"},
    {TextKey::rate, "Rate", "Оценить"},

    {TextKey::daily_challenge, "Daily challenge", "Ежедневное задание"},
    {TextKey::daily_challenge_hint, "Solve questions every day and claim coins",
     "Решай вопросы и забирай монеты"},
    {TextKey::day_number, "Day {}", "День {}"},
    {TextKey::next_gift, "Next gift in {} h {} min", "Следующий подарок через {} ч {} мин"},
    {TextKey::all_gifts_taken, "All gifts of the week are taken", "Все подарки недели получены"},
    {TextKey::solve_more_today, "Solve {} more today", "Решите ещё {} сегодня"},
    {TextKey::day_passed, "This day has passed", "Этот день прошёл"},
    {TextKey::collect_one_more_star, "Collect {} more star", "Соберите ещё {} звезду"},
    {TextKey::collect_a_few_more_stars, "Collect {} more stars", "Соберите ещё {} звезды"},
    {TextKey::collect_many_more_stars, "Collect {} more stars", "Соберите ещё {} звёзд"},

    {TextKey::cash_out_title, "Cash out", "Вывод денег"},
    {TextKey::your_coins, "Your coins", "Ваши монеты"},
    {TextKey::cash_value, "Cash value", "В деньгах"},
    {TextKey::star_rewards, "Star rewards", "Награды за звёзды"},
    {TextKey::more_than_stars, "More than {} stars", "Больше {} звёзд"},
    {TextKey::plus_coins, "+{} coins", "+{} монет"},
    {TextKey::claim, "Claim", "Забрать"},
    {TextKey::claimed, "✓ Claimed", "✓ Получено"},
    {TextKey::watch_video, "▶  Watch a video  +{}", "▶  Смотреть видео  +{}"},
    {TextKey::withdraw_big, "WITHDRAW", "ВЫВЕСТИ"},
    {TextKey::coins_per_dollar, "{} coins = $1 · from ${}", "{} монет = $1 · от ${}"},
    {TextKey::sending, "Sending your request…", "Отправляем ваш запрос…"},
    {TextKey::returned_title, "Request not accepted", "Запрос не принят"},
    {TextKey::returned_body,
     "Your withdrawal request was not accepted. {} coins are back in your balance.",
     "Ваш запрос на вывод не принят. {} монет возвращены на ваш баланс."},

    {TextKey::withdraw_title, "Withdraw", "Вывод"},
    {TextKey::balance_in_dollars, "Balance  $", "Баланс  $"},
    {TextKey::choose_payment, "Choose how to get paid", "Как получить деньги"},
    {TextKey::account_email, "Your account e-mail", "E-mail вашего счёта"},
    {TextKey::email, "E-mail", "E-mail"},
    {TextKey::email_again, "E-mail again", "Повторите e-mail"},
    {TextKey::email_placeholder, "name@example.com", "name@example.com"},
    {TextKey::save, "Save", "Сохранить"},
    {TextKey::paid_to, "Paid to", "Получатель"},
    {TextKey::amount_in_dollars, "Amount in dollars", "Сумма в долларах"},
    {TextKey::amount_placeholder, "{}", "{}"},
    {TextKey::at_least, "At least ${}", "Не меньше ${}"},
    {TextKey::withdraw, "Withdraw", "Вывести"},
    {TextKey::change, "Change", "Сменить"},
    {TextKey::email_empty, "****Email can not be Empty*****", "****Введите адрес почты*****"},
    {TextKey::email_mismatch, "****Email Doesn't Match*****", "****Адреса не совпадают*****"},
    {TextKey::invalid_email, "Enter a valid e-mail address first",
     "Сначала укажите верный адрес почты"},
    {TextKey::no_internet_title, "NO INTERNET", "НЕТ ИНТЕРНЕТА"},
    {TextKey::no_internet_body, "Please Check Your Internet and Try Again!",
     "Проверьте подключение к интернету и попробуйте снова!"},
    {TextKey::amount_minimum, "**** Withdraw amount should be Minimum {}$ ****",
     "**** Минимальная сумма вывода {}$ ****"},
    {TextKey::balance_short, "*** You don't have enough balance to withdraw ***",
     "*** Недостаточно средств для вывода ***"},
    {TextKey::cannot_save,
     "Your progress cannot be saved right now, so a withdrawal cannot be made.",
     "Сейчас прогресс не сохраняется, поэтому вывод сделать нельзя."},
    {TextKey::success_title, "Alert", "Внимание"},
    {TextKey::success_body, "You Will Receive Your Payment in 4 Working Days!",
     "Вы получите выплату в течение 4 рабочих дней!"},
});

// Runs while building. Entry 0 must carry the enum's value 0, entry 1 the value 1 and so on, so
// two swapped entries or one left out in the middle fail at the first entry that is out of place.
constexpr bool every_key_in_its_place() {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].key != static_cast<TextKey>(i)) {
            return false;
        }
    }
    // The loop sees just the entries that exist. If the last key had no text, every entry would
    // still be in its place, and this comparison is what notices it.
    return table.size() == static_cast<std::size_t>(TextKey::count);
}
// text() indexes the table without a check of its own and depends on this. A new key therefore
// needs its entry at the same position in the table, or the build stops.
static_assert(every_key_in_its_place(),
              "the text table lists every TextKey once, in the order of the enum");

// The mark has no number or name, so values are matched by position alone.
constexpr std::string_view placeholder = "{}";

// Counts on from the key of location 1: for location 4 it adds 3 to location_name_1 and arrives at
// location_name_4. The eleven keys of a group must stay next to each other in the enum. A key put
// between them, in the enum and the table alike, would still pass the order check but shift the
// names after it.
TextKey nth_after(TextKey first, int loc) {
    // A number outside the range would still land on a real key: counting from location_name_1, 0
    // gives play and 12 gives download_title.
    tt::assert_that(locations::valid(loc), "locations are numbered 1 to 11");
    return static_cast<TextKey>(static_cast<int>(first) + loc - 1);
}

}  // namespace

std::string_view text(TextKey key, Language language) {
    // The key must be one of the texts; TextKey::count is one past the last entry.
    const Entry& entry = table[static_cast<std::size_t>(key)];
    // Any language but Russian reads the English column.
    return language == Language::Russian ? entry.rus : entry.eng;
}

// Takes at most as many values as the text has marks. With fewer, the marks left over stay in the
// result as a visible {}.
std::string text_with_values(TextKey key, std::span<const std::string_view> values,
                             Language language) {
    const std::string_view pattern = text(key, language);
    std::string filled;
    // Where the part of the pattern not yet copied begins.
    std::size_t from = 0;
    for (std::string_view value : values) {
        // The search runs over the pattern, not over the filled string, so a value that itself
        // contains {} is copied as it is and not filled again.
        const std::size_t at = pattern.find(placeholder, from);
        // Without a mark left, the position would be npos, and adding the mark's size to it would
        // wrap round to 1.
        tt::assert_that(at != std::string_view::npos, "a text got more values than it has {}");
        // For "Next gift in {} h {} min" with 5 and 30, the first mark is at 13: "Next gift in "
        // and 5 are appended and from becomes 15. The second is at 18: " h " and 30 follow and
        // from becomes 20. Positions count bytes, yet a cut at a mark cannot split a Cyrillic
        // letter in UTF-8, where braces are not part of longer characters.
        filled.append(pattern.substr(from, at - from)).append(value);
        from = at + placeholder.size();
    }
    // Adds what follows the last mark, " min" in that example, or the whole text when there were
    // no values. For "Day {}" from equals the length, 6, which substr accepts and answers with an
    // empty view.
    filled.append(pattern.substr(from));
    return filled;
}

std::string text_with(TextKey key, std::initializer_list<std::string_view> values,
                      Language language) {
    // The span borrows the list's array, which lives until the call is over; the result is a
    // string of its own and keeps nothing of it.
    return text_with_values(key, std::span(values.begin(), values.size()), language);
}

// Returning the key leaves the choice of language to the moment the words are looked up.
TextKey location_name(int loc) {
    return nth_after(TextKey::location_name_1, loc);
}

// These messages have the location's name written into them and take no value, so renaming a
// location means changing its message as well as its name.
TextKey location_passed_message(int loc) {
    return nth_after(TextKey::location_passed_message_1, loc);
}

}  // namespace game
