#pragma once

#include <string>
#include <string_view>

// The words of the short messages (toasts) that say why a tap could not work, in the game's two
// languages ("eng" or "rus"; anything else reads as English).
namespace game::toast_texts {

// The day's gift is taken: the wait until the next one, rounded up to a whole minute.
std::string next_gift(long long seconds_left, std::string_view lang);
std::string all_gifts_taken(std::string_view lang);
// A challenge claim still locked: today's task, and a past day's that can no longer be done.
std::string solve_more_today(int questions, std::string_view lang);
std::string day_passed(std::string_view lang);
// A star reward still locked.
std::string collect_more_stars(int stars, std::string_view lang);

// Why a download failed.
enum class DownloadFailure { NoConnection, ServerRefused, NotAPack };
std::string download_failure(DownloadFailure why, std::string_view lang);

}  // namespace game::toast_texts
