#pragma once

#include <string>

#include "game/state/Language.hpp"

// The short messages (toasts) that say why a tap could not work, with their numbers filled in
// and their nouns in the form the number asks for.
namespace game::toast_texts {

// The day's gift is taken: the wait until the next one, rounded up to a whole minute.
std::string next_gift(long long seconds_left, Language language);
std::string all_gifts_taken(Language language);
// A challenge claim still locked: today's task, and a past day's that can no longer be done.
std::string solve_more_today(int questions, Language language);
std::string day_passed(Language language);
// A star reward still locked.
std::string collect_more_stars(int stars, Language language);

// Why a download failed.
enum class DownloadFailure { NoConnection, ServerRefused, NotAPack };
std::string download_failure(DownloadFailure why, Language language);

}  // namespace game::toast_texts
