/*
 * Holds the payout messages as constant pairs of English and Russian text; in_language() picks one
 * of the pair at the moment it is called.
 */
#pragma once

#include <string>
#include <string_view>

#include "game/state/Localisations.hpp"

// What the payout screens say, in both languages. The English messages are the game's own,
// word for word (asterisks included); the Russian ones say the same.
namespace game::payout_texts {

// The pairs below are filled by position, so the English text must come first. The views point to
// string literals, which last for the whole run.
struct Bilingual {
    std::string_view eng;
    std::string_view rus;
};

// Any language other than "rus" gives English. The result is a copy, so a text fetched earlier
// does not follow a later change of language.
inline std::string in_language(Bilingual text) {
    return std::string(Localisations::lang == "rus" ? text.rus : text.eng);
}

inline constexpr Bilingual email_empty{"****Email can not be Empty*****",
                                       "****Введите адрес почты*****"};
inline constexpr Bilingual email_mismatch{"****Email Doesn't Match*****",
                                          "****Адреса не совпадают*****"};
inline constexpr Bilingual no_internet_title{"NO INTERNET", "НЕТ ИНТЕРНЕТА"};
inline constexpr Bilingual no_internet_body{
    "Please Check Your Internet and Try Again!",
    "Проверьте подключение к интернету и попробуйте снова!"};
// The amount is written out in both texts, so a new minimum must be put into each.
inline constexpr Bilingual amount_minimum{"**** Withdraw amount should be Minimum 20$ ****",
                                          "**** Минимальная сумма вывода 20$ ****"};
inline constexpr Bilingual balance_short{"*** You don't have enough balance to withdraw ***",
                                         "*** Недостаточно средств для вывода ***"};
inline constexpr Bilingual success_title{"Alert", "Внимание"};
inline constexpr Bilingual success_body{"You Will Receive Your Payment in 4 Working Days!",
                                        "Вы получите выплату в течение 4 рабочих дней!"};
inline constexpr Bilingual returned_title{"Request not accepted", "Запрос не принят"};
// Followed by the coins and returned_body_end.
inline constexpr Bilingual returned_body{"Your withdrawal request was not accepted. ",
                                         "Ваш запрос на вывод не принят. "};
// The space at the start separates the number from the words: with 500 coins the message ends "500
// coins are back in your balance."
inline constexpr Bilingual returned_body_end{" coins are back in your balance.",
                                             " монет возвращены на ваш баланс."};
inline constexpr Bilingual cannot_save{
    "Your progress cannot be saved right now, so a withdrawal cannot be made.",
    "Сейчас прогресс не сохраняется, поэтому вывод сделать нельзя."};
inline constexpr Bilingual invalid_email{"Enter a valid e-mail address first",
                                         "Сначала укажите верный адрес почты"};
// The ellipsis is a single character outside ASCII, like the Russian letters, so the size of these
// views counts bytes and not characters.
inline constexpr Bilingual sending{"Sending your request…", "Отправляем ваш запрос…"};

}  // namespace game::payout_texts
