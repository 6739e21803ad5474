#pragma once

#include <array>
#include <deque>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/state/GameSession.hpp"

namespace tt {
class Animator;
class Text;
}  // namespace tt

namespace game {

class DailyChallengeManager;

// The solved-question popup. It shows the pay, offers the doubling video and OK. OK sends the
// coins flying to the coin counter, counts the shown pay down and the balance up, and once the
// coins have arrived books what the question earned: the coins, its stars, the day's challenge
// count and the rating prompt's count. A skipped question books its stars at OK, without coins.
//
// Every OK books its own question once. A quick player can solve the next question and press
// OK again while the first pay still counts up, so the pays wait in order; and the balance is
// only ever moved by the counted steps, never set to a value fixed at OK, so that coins granted
// or spent meanwhile (a hint, the gift, a claim) stay granted or spent.
//
// What a question earns is kept in the store from the frame of its solve as a pending booking
// (PendingBookings), which this popup updates (the doubled pay, a skip) and removes in the frame
// that books the question. When the popup is created it books what a stopped run left pending.
// The game state and the day count are set up before it (the scene builds them first).
//
// Its object stays active; the scene's animation flag "start" shows and hides the popup's card,
// and follows the session's `win_popup.start` on every frame. Its flags (the pay shown, the
// doubling seen, the skip) are the session's `win_popup`.
class WinPopUp : public tt::ComponentOf<WinPopUp> {
public:
    static constexpr float pay_countdown_per_second = 50.0f;
    static constexpr float balance_countup_per_second = 30.0f;
    static constexpr double coin_spawn_seconds = 0.04;
    static constexpr int coins_per_flight = 6;
    static constexpr int rate_prompt_after = 8;  // counted questions

    static constexpr float pay = WinPopUpFlags::pay;
    static constexpr float doubled_pay = WinPopUpFlags::doubled_pay;

    tt::Animator* anim = nullptr;
    tt::Text* money_t = nullptr;            // shows the pay
    tt::Object* money = nullptr;            // template of a flying coin (carries Money_Move)
    tt::Object* money_start_pos = nullptr;  // where the coins appear
    tt::Object* but_reward = nullptr;       // the doubling control
    tt::Object* icon_coins = nullptr;
    tt::Object* text_coins = nullptr;
    tt::Object* rate_popUp = nullptr;  // the rating prompt; its Animator has "start"
    DailyChallengeManager* manager = nullptr;
    bool money_minus = false;   // the shown pay is counting down
    bool money_plus = false;    // the balance is counting up
    float last_balance = 0.0f;  // the balance the count-up is heading for
    bool but_ok_blocked = false;
    // Questions solved on day 1 .. 7 of the daily challenge (day1LevelsCounter ..
    // day7LevelsCounter), from their stored counts.
    std::array<int, 7> dayLevelsCounter{};

    void awake() override;
    void update() override;

    void OK_Button();
    // The doubling control: asks the ad service for a video whose reward is reward2x.
    void Reward();
    // The reward of the doubling video: this question pays double.
    void reward2x();

    // The end-of-location tests on the current location: `Check_From_Complited_Location` when
    // its star count has just reached the location's size, the OK-time check at the OK of its
    // last question (where a solved question's star is still to come).
    void Check_From_Complited_Location();
    void check_completion_at_ok();

private:
    GameSession& session() const { return GameSession::of(object()); }
    WinPopUpFlags& flags() const { return session().win_popup; }
    PendingBookings& bookings() const { return session().pending_bookings; }

    // A question whose OK was pressed and whose coins have not arrived yet.
    struct Paying {
        int booking;            // its pending booking, which holds its location and coins
        bool counting = false;  // its coins have flown; the balance counts up towards it
    };

    int booking_at_ok(int loc);
    void count_up();
    void book(const PendingBookings::Booking& question);
    void book_left_by_last_run();
    void add_stars(int loc, bool global_star);
    void count_for_daily_challenge(int d);
    void check_completed(int loc);
    void end_location(int loc);
    void spawn_coin();
    tt::Routine coin_flight(int booking);
    tt::Routine skip_reset();

    bool shown_ = false;  // `start` as the last frame saw it
    std::deque<Paying> paying_;
};

}  // namespace game
