#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include "game/state/Language.hpp"

namespace game {

// Every text of the interface, by what it says. A text with "{}" in it takes values (a number, a
// name) in the order written; both languages have the same places.
enum class TextKey {
    // The game's name and the first start.
    game_title,
    splash_tagline,
    language_title,
    english,
    russian,
    // The menu.
    menu_play,
    cartoons,
    daily_bonus,
    gift,
    quick_play,
    community,
    new_game,
    cash_out,
    information,
    report_errors,
    settings,
    sound,
    music,
    // The location list, its download popup and a location's end.
    play,
    location_name_1,
    location_name_2,
    location_name_3,
    location_name_4,
    location_name_5,
    location_name_6,
    location_name_7,
    location_name_8,
    location_name_9,
    location_name_10,
    location_name_11,
    download_title,
    download_prompt,
    download,
    download_done,
    download_error,
    download_no_connection,
    download_server_refused,
    download_not_a_pack,
    location_passed,
    restart,
    location_passed_message_1,
    location_passed_message_2,
    location_passed_message_3,
    location_passed_message_4,
    location_passed_message_5,
    location_passed_message_6,
    location_passed_message_7,
    location_passed_message_8,
    location_passed_message_9,
    location_passed_message_10,
    location_passed_message_11,
    location_complete,
    // The question screens, the hints and the rating prompt.
    correct,
    ok,
    one_letter_name,
    weed_out_name,
    skip_name,
    one_letter_description,
    weed_out_description,
    skip_description,
    buy,
    play_again,
    leave_feedback,
    rate,
    // The daily challenge and the short messages of a locked tap.
    daily_challenge,
    daily_challenge_hint,
    day_number,
    next_gift,
    all_gifts_taken,
    solve_more_today,
    day_passed,
    collect_one_more_star,
    collect_a_few_more_stars,
    collect_many_more_stars,
    // The payout screen.
    cash_out_title,
    your_coins,
    cash_value,
    star_rewards,
    more_than_stars,
    plus_coins,
    claim,
    claimed,
    watch_video,
    withdraw_big,
    coins_per_dollar,
    sending,
    returned_title,
    returned_body,
    // The withdrawal screen.
    withdraw_title,
    balance_in_dollars,
    choose_payment,
    account_email,
    email,
    email_again,
    email_placeholder,
    save,
    paid_to,
    amount_in_dollars,
    amount_placeholder,
    at_least,
    withdraw,
    change,
    email_empty,
    email_mismatch,
    invalid_email,
    no_internet_title,
    no_internet_body,
    amount_minimum,
    balance_short,
    cannot_save,
    success_title,
    success_body,
    count  // not a text: the number of texts
};

// The words of `key` in `language`.
std::string_view text(TextKey key, Language language = current_language());

// The words of `key` with each "{}" replaced by the next of `values`.
std::string text_with(TextKey key, std::initializer_list<std::string_view> values,
                      Language language = current_language());
std::string text_with_values(TextKey key, std::span<const std::string_view> values,
                             Language language = current_language());

// The name of location `loc` (1..11), and the message of its restart popup.
TextKey location_name(int loc);
TextKey location_passed_message(int loc);

}  // namespace game
