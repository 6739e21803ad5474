#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tt {
class Clock;
class PlatformLog;
class Store;
}  // namespace tt

namespace game {

// What solved questions have earned and the store does not hold yet. A question is solved in
// one frame and booked seconds later, once its coins have flown to the counter (a paid skip at
// its OK); a game stopped in between (the player switches apps, the system ends it, the battery
// dies) would leave the question solved and its pay lost for good. So the frame of the solve
// keeps a pending booking of the question beside its new question index, the frame that books
// the question removes it, and a start that finds one books it then: each exactly once.
//
// The run's session holds the one list of a run. The bookings are kept in solve order under one key
// as a JSON list, rewritten in the frame of each change, so that the list lands in the same store
// transaction as the change it goes with.
class PendingBookings {
public:
    struct Booking {
        int id = 0;   // this run's number for it, not stored
        int loc = 1;  // the location of the question, 1..11
        // Its coins: 60, 120 once the doubling video's reward has arrived, 0 for a paid skip;
        // less when a hint was paid from them while they counted up.
        float coins = 0.0f;
        bool global_star = true;  // raises the global stars: its location is not being replayed
        // A paid skip: no coins, and it does not count for the daily challenge.
        bool skip = false;
        // Local date and time of the solve: a solved question counts for that day's challenge.
        std::string solved_at;
    };

    PendingBookings(tt::Store& store, tt::Clock& clock, tt::PlatformLog& log)
        : store_(store), clock_(clock), log_(log) {}

    // The booking of a question of location loc solved now, paid as a solved question.
    Booking solved_now(int loc) const;
    // Keeps the booking of a question just solved (in the frame of the solve); it is the booking
    // whose popup waits for OK. Returns its id.
    int add(Booking booking);
    // The booking whose popup waits for OK, none before the first solve or after its OK.
    std::optional<int> waiting() const { return waiting_; }
    // At OK: the waiting booking no longer waits.
    void confirm_waiting() { waiting_.reset(); }
    // The booking of that id, none once it is booked; good until the bookings next change.
    const Booking* find(int id);

    // Each change is stored in the frame it is made. The booking stands for a paid skip:
    void make_skip(int id);
    void set_coins(int id, float coins);  // the doubled pay, the pay fixed at OK
    void remove(int id);                  // in the frame that books the question

    // The booking whose coins count up into the balance the question screen sees, none between
    // count-ups.
    void set_counting(std::optional<int> id) { counting_ = id; }
    // Takes up to `coins` from the coins counting up (a hint bought with them) and returns what
    // it took: the balance as the question screen sees it already holds them, the store not yet.
    float take_from_counting(float coins);

    // At start: every booking a stopped run left, in solve order; none remain pending after.
    // Entries that are not bookings are dropped with a log line.
    std::vector<Booking> take_stored();

private:
    Booking* find_mutable(int id);
    void save() const;

    tt::Store& store_;
    tt::Clock& clock_;
    tt::PlatformLog& log_;
    std::vector<Booking> bookings_;
    int next_id_ = 0;
    std::optional<int> waiting_;
    std::optional<int> counting_;
};

}  // namespace game
