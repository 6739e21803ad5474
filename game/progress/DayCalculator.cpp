#include "game/progress/DayCalculator.hpp"

#include <cstdint>

#include "game/state/StoreKeys.hpp"

namespace game {

int DayCalculator::GetDaysPassed(GameSession& session) {
    GameSession::DayCalculatorState& days = session.day_calculator;
    days.today = session.clock().now_local();
    return days_between(days.startDate, days.today);
}

int DayCalculator::days_between(const tt::DateTime& start, const tt::DateTime& moment) {
    // Measured on the wall clock, not in elapsed seconds: across a change to or from summer time
    // the second day still begins at the hour and minute of the first start.
    const std::int64_t seconds = moment.wall_clock_seconds() - start.wall_clock_seconds();
    // Division truncates towards zero: a clock set back by less than a day still gives day 0.
    return static_cast<int>(seconds / seconds_per_day);
}

void DayCalculator::awake() {
    GameSession& session = GameSession::of(object());
    tt::Store& store = session.store();
    tt::DateTime& startDate = session.day_calculator.startDate;
    // The text form is digits and separators only ("2026-12-22 10:04:11"), written and read by
    // the same pair, so it parses back whatever locale the device uses.
    if (store.has(keys::date_initialized)) {
        if (auto stored = tt::DateTime::from_text(store.get_string(keys::date_initialized))) {
            startDate = *stored;
            return;
        }
        session.log().error("days: the stored start date \"" +
                            store.get_string(keys::date_initialized) +
                            "\" is not a date; the seven days count from now");
    }
    startDate = session.clock().now_local();
    store.set_string(keys::date_initialized, startDate.to_text());
}

}  // namespace game
