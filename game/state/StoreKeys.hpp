#pragma once

#include <string>
#include <string_view>

// The names of the progress store's keys. Every reader and writer spells a key through these,
// so that a key cannot be misspelt in one place and a newcomer finds every user of a key by
// searching for its function. Keys are case-sensitive and keep their historic spelling
// ("complited", "agane").
namespace game::keys {

inline constexpr std::string_view money = "money";  // float, the coin balance
inline constexpr std::string_view stars = "stars";  // float, the global star count
inline constexpr std::string_view lang = "lang";    // "eng" or "rus"
// The local date and time of the first start, "2026-12-22 10:04:11", written once.
inline constexpr std::string_view date_initialized = "DateInitialized";
inline constexpr std::string_view progolosoval = "progolosoval";  // 0 / 1, the player rated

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
