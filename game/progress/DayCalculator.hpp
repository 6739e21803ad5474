#pragma once

#include "engine/core/Clock.hpp"
#include "engine/core/Object.hpp"
#include "game/state/GameSession.hpp"

namespace game {

// Counts the days of the seven-day gift and challenge from the first start of the game: whole
// 24-hour periods of local time, not calendar days. Its object must be created before anything
// asks for the day index. The first start and today are the session's `day_calculator`.
class DayCalculator : public tt::ComponentOf<DayCalculator> {
public:
    static constexpr int seconds_per_day = 24 * 60 * 60;

    // The day index of the run's session: 0 on the first day, 1 from 24 hours after the first
    // start, and so on. Refreshes the session's `day_calculator.today`.
    static int GetDaysPassed(GameSession& session);
    // The day index of a moment: whole 24-hour periods of the wall clock from start to it.
    static int days_between(const tt::DateTime& start, const tt::DateTime& moment);

    void awake() override;  // reads or, on the very first start, writes the start date
};

}  // namespace game
