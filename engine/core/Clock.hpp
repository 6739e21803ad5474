#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace tt {

// A local calendar date and time, to the second.
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // "2026-12-22 10:04:11"
    std::string to_text() const;
    // Parses the form to_text() writes; anything else gives no value.
    static std::optional<DateTime> from_text(std::string_view text);
    // Seconds since the epoch, taking the fields as local time.
    std::int64_t to_epoch_seconds() const;
    // Seconds from 1970-01-01 00:00:00 to this date and time on the wall clock's own calendar,
    // with no time zone: every day has 24 hours, so two wall-clock times a summer-time change
    // apart are as far apart as their dates and times say.
    std::int64_t wall_clock_seconds() const;
    static DateTime from_epoch_seconds(std::int64_t seconds);
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Frame time and local date-time. The game's time advances by the frame durations the loop
// feeds in; the local clock reads the system clock plus an offset, or a fixed start when fake
// (tests and scripts move it with advance_local()).
class Clock {
public:
    explicit Clock(std::optional<DateTime> fake_start = std::nullopt);

    void begin_frame(double dt);
    double dt() const { return dt_; }      // duration of the current frame, seconds
    double time() const { return time_; }  // seconds of game time since start
    std::uint64_t frame() const { return frame_; }

    DateTime now_local() const;
    // The fraction of the current local second in units of 100 ns (0 to 9999999); always 0 on a
    // fake clock, which moves in whole seconds.
    std::uint32_t now_local_ticks() const;
    void advance_local(double seconds) { local_offset_ += seconds; }

private:
    double dt_ = 0.0;
    double time_ = 0.0;
    std::uint64_t frame_ = 0;
    std::optional<DateTime> fake_start_;
    double local_offset_ = 0.0;
};

}  // namespace tt
