#pragma once

#include <string>
#include <string_view>

// The names of the progress store's keys. Every reader and writer spells a key through these,
// so that a key cannot be misspelt in one place and a newcomer finds every user of a key by
// searching for its function. Keys are case-sensitive and keep their historic spelling
// ("complited", "agane").
namespace game::keys {

inline constexpr std::string_view money = "money";  // float, the coin balance
inline constexpr float starting_money = 300.0f;     // the balance of a first start
inline constexpr std::string_view stars = "stars";  // float, the global star count
inline constexpr std::string_view lang = "lang";    // "eng" or "rus"
inline constexpr std::string_view sound = "sound";  // 1 / 0, sound effects on (1 when unset)
inline constexpr std::string_view music = "music";  // 1 / 0, music on (1 when unset)
// The local date and time of the first start, "2026-12-22 10:04:11", written once.
inline constexpr std::string_view date_initialized = "DateInitialized";
inline constexpr std::string_view progolosoval = "progolosoval";  // 0 / 1, the player rated

// The payout screens.
inline constexpr std::string_view idSet = "idSet";                  // integer 1 once myid is made
inline constexpr std::string_view myid = "myid";                    // the player id, 6 or 13 digits
inline constexpr std::string_view level5reward = "level5reward";    // integer 1 once claimed
inline constexpr std::string_view level10reward = "level10reward";  // integer 1 once claimed
inline constexpr std::string_view MethodSet = "MethodSet";  // integer 1 once a service is chosen
inline constexpr std::string_view methodofPayment = "methodofPayment";  // 1 Skrill, 2 Payoneer
inline constexpr std::string_view emailadded = "emailadded";  // 1: saved since the last choice
inline constexpr std::string_view email = "email";            // the saved address, trimmed
// JSON list of the database writes not confirmed yet (path, record, coins taken, attempts).
inline constexpr std::string_view database_queue = "database_queue";
// float, coins of refused withdrawals given back and not yet told on the payout screen.
inline constexpr std::string_view payout_returned_coins = "payout_returned_coins";
// JSON list of the solved questions not booked yet (location, coins, stars, challenge count),
// empty when every question is booked.
inline constexpr std::string_view pending_bookings = "pending_bookings";

// Per location, by location number 1 to 11.
inline std::string quest(int loc) {  // integer, the question index: "1Loc_quest"
    return std::to_string(loc) + "Loc_quest";
}
inline std::string stars_loc(int loc) {  // integer, stars since the last restart: "stars_loc_1"
    return "stars_loc_" + std::to_string(loc);
}
inline std::string complited(int loc) {  // integer 0 / 1, finished: "loc1_complited"
    return "loc" + std::to_string(loc) + "_complited";
}
inline std::string agane(int loc) {  // integer 0 / 1, restarted once: "loc1_agane"
    return "loc" + std::to_string(loc) + "_agane";
}
inline std::string download(int loc) {  // "yes" / "not", pack installed this run: "loc2_download"
    return "loc" + std::to_string(loc) + "_download";
}

// Per day of the seven-day gift and challenge, by day 1 to 7.
inline std::string day_reward_completed(int day) {  // 0 / 1: "Day1DailyRewardCompleted"
    return "Day" + std::to_string(day) + "DailyRewardCompleted";
}
inline std::string day_total_levels_completed(int day) {  // solved: "Day1TotalLevelsCompleted"
    return "Day" + std::to_string(day) + "TotalLevelsCompleted";
}
inline std::string day_taske_completed(int day) {  // 0 / 1, task done: "Day1TaskeCompleted"
    return "Day" + std::to_string(day) + "TaskeCompleted";
}
inline std::string day_taske_completed_claimed(int day) {  // 0 / 1: "Day1TaskeCompletedClaimed"
    return "Day" + std::to_string(day) + "TaskeCompletedClaimed";
}

}  // namespace game::keys
