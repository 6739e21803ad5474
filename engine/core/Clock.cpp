/*
 * Converts date-times between text, epoch seconds and fields, and keeps game time as the sum of
 * the durations given to begin_frame(). The local time is worked out on request from the system
 * clock or, with a fake start, from that start plus game time; advance_local() shifts both.
 */
#include "engine/core/Clock.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace tt {

std::string DateTime::to_text() const {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour,
                  minute, second);
    return buffer;
}

std::optional<DateTime> DateTime::from_text(std::string_view text) {
    DateTime t;
    char tail = 0;
    const std::string copy(text);
    // The final %c only matches surplus text, so exactly 6 fields means nothing follows the
    // seconds: "2026-12-22 10:04:11x" reads 7 and is refused.
    const int read = std::sscanf(copy.c_str(), "%4d-%2d-%2d %2d:%2d:%2d%c", &t.year, &t.month,
                                 &t.day, &t.hour, &t.minute, &t.second, &tail);
    if (read != 6 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 ||
        t.minute > 59 || t.second > 60 || t.hour < 0 || t.minute < 0 || t.second < 0) {
        return std::nullopt;
    }
    return t;
}

std::int64_t DateTime::to_epoch_seconds() const {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // A negative value lets mktime work out whether summer time applies on that date.
    tm.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&tm));
}

namespace {
// Days from 1970-01-01 to the given day of the proleptic Gregorian calendar: the calendar's
// eras of 400 years each hold the same number of days, so a date is counted within its era.
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    // Years run from March here, so a leap day falls at the end and shifts no later month.
    // 1970-01-01 becomes year 1969: era 4, year_of_era 369, day_of_year 306, result 0.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero; taking off 399 first puts year -1 in era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto year_of_era = static_cast<unsigned>(y - era * 400);                 // 0 .. 399
    const unsigned day_of_year = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // from March
    const unsigned day_of_era =
        year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
    return era * 146097 + static_cast<std::int64_t>(day_of_era) - 719468;
}
}  // namespace

std::int64_t DateTime::wall_clock_seconds() const {
    const std::int64_t days =
        days_from_civil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
    return days * 86400 + std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second;
}

DateTime DateTime::from_epoch_seconds(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    std::tm tm{};
    localtime_r(&time, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

Clock::Clock(std::optional<DateTime> fake_start) : fake_start_(fake_start) {}

void Clock::begin_frame(double dt) {
    dt_ = dt;
    time_ += dt;
    ++frame_;
}

DateTime Clock::now_local() const {
    std::int64_t base = 0;
    if (fake_start_) {
        // Whole seconds only: a start of 10:00:00 with 2.9 s of game time gives 10:00:02.
        base = fake_start_->to_epoch_seconds() + static_cast<std::int64_t>(std::floor(time_));
    } else {
        base = std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    }
    return DateTime::from_epoch_seconds(base + static_cast<std::int64_t>(local_offset_));
}

std::uint32_t Clock::now_local_ticks() const {
    if (fake_start_) {
        return 0;
    }
    using ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    const auto since_epoch =
        std::chrono::duration_cast<ticks>(std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(since_epoch.count() % 10000000);
}

}  // namespace tt
