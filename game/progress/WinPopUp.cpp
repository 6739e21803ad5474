#include "game/progress/WinPopUp.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/core/Clock.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/admanager.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/Zatemnenie.hpp"
#include "game/progress/DailyChallengeManager.hpp"
#include "game/progress/DayCalculator.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
void show(tt::Object* object, bool shown) {
    if (object != nullptr) {
        object->set_active(shown);
    }
}
}  // namespace

void WinPopUp::awake() {
    if (!session().solved_popup) {
        session().solved_popup = this;
    }
    if (tt::Scene* scene = object().scene()) {
        manager = scene->root().get_in_children<DailyChallengeManager>();
    }
    anim = object().get<tt::Animator>();
    money_plus = false;
    money_minus = false;
    flags().money_ = pay;
    flags().reward_view = false;
    flags().question_skip = false;
    flags().win_popap_active = false;
    but_ok_blocked = false;
    show(but_reward, true);
    show(rate_popUp, false);
    for (int d = 0; d < DailyChallengeManager::days; ++d) {
        dayLevelsCounter[static_cast<std::size_t>(d)] =
            session().store().get_int(keys::day_total_levels_completed(d + 1));
    }
    book_left_by_last_run();
}

// A run stopped between a solve and its booking left the question pending: it is booked now,
// before the first screen, as its OK and count-up would have booked it. Its location ends if
// the end-of-location tests of its OK and count-up would have ended it; the player is at the
// start, not in that location, so only its completed flag is stored. The rating prompt's count
// lives in memory and starts again with the run.
void WinPopUp::book_left_by_last_run() {
    for (const PendingBookings::Booking& left : bookings().take_stored()) {
        const int loc = left.loc;
        session().wallet.grant(std::clamp(left.coins, 0.0f, doubled_pay));
        const int before = session().global_script.stars_loc(loc);
        add_stars(loc, left.global_star);
        if (!left.skip) {
            if (const auto solved = tt::DateTime::from_text(left.solved_at)) {
                count_for_daily_challenge(
                    DayCalculator::days_between(session().day_calculator.startDate, *solved));
            }
        }
        const int after = session().global_script.stars_loc(loc);
        const int target = RestartLocations::completion_target(loc);
        const int ok_target = RestartLocations::ok_time_target(loc);
        // A skip adds its star at OK, before both tests; a solved question's OK tests the count
        // without its star, and its count-up tests it again once the star is added.
        const bool ends = left.skip ? after == target || after >= ok_target
                                    : before == target || before >= ok_target || after == target;
        if (ends) {
            session().store().set_int(keys::complited(loc), 1);
        }
        session().log().info("bookings: booked a question of location " + std::to_string(loc) +
                             " that the last run left pending");
    }
}

void WinPopUp::update() {
    show(icon_coins, !flags().question_skip);
    show(text_coins, !flags().question_skip);
    show(but_reward, !flags().question_skip);
    // At eight or beyond: a count that passed eight in one frame must not miss the prompt.
    if (flags().rate_int >= rate_prompt_after &&
        session().store().get_int(keys::progolosoval) == 0 && rate_popUp != nullptr) {
        rate_popUp->set_active(true);
        if (auto* prompt = rate_popUp->get<tt::Animator>()) {
            prompt->set_bool("start", true);
        }
    }
    if (anim != nullptr) {
        anim->set_bool("start", flags().start);
    }
    // A popup that comes up shows its own pay, not what is left of the last one's countdown.
    if (flags().start && !shown_) {
        money_minus = false;
        flags().money_ = flags().reward_view ? doubled_pay : pay;
    }
    shown_ = flags().start;
    if (money_t != nullptr) {
        money_t->text = std::to_string(static_cast<int>(flags().money_));
    }
    if (money_plus) {
        count_up();
    }
    if (money_minus) {
        flags().money_ -= pay_countdown_per_second * static_cast<float>(session().clock().dt());
        if (flags().money_ <= 0.0f) {
            flags().money_ = 0.0f;
            money_minus = false;
        }
    }
}

// The balance rises step by step by what is counted; what the rest of the game granted or
// spent meanwhile is already in it, so the target moves with it.
// The balance the count-up heads for is what the store will hold once the pay is booked: the
// stored balance and the pay still pending. A hint paid from the coins on their way lowers the
// pending pay, so the target follows it.
void WinPopUp::count_up() {
    const PendingBookings::Booking* front = paying_.empty() || !paying_.front().counting
                                                ? nullptr
                                                : bookings().find(paying_.front().booking);
    if (front == nullptr) {
        if (!paying_.empty() && paying_.front().counting) {
            paying_.pop_front();  // its booking is gone: nothing is left to count
        }
        money_plus = !paying_.empty() && paying_.front().counting;
        bookings().set_counting(std::nullopt);
        return;
    }
    bookings().set_counting(front->id);
    Wallet& wallet = session().wallet;
    wallet.count_up(balance_countup_per_second * static_cast<float>(session().clock().dt()));
    last_balance = wallet.balance() + front->coins;
    if (wallet.shown() >= last_balance && !flags().question_skip) {
        const PendingBookings::Booking arrived = *front;
        paying_.pop_front();
        book(arrived);
        money_plus = !paying_.empty() && paying_.front().counting;
    }
}

// The pay, the stars, the day's challenge count and the removal of the pending booking are
// written in one frame, and so land in the store together.
void WinPopUp::book(const PendingBookings::Booking& question) {
    session().wallet.settle(last_balance);
    bookings().remove(question.id);
    add_stars(question.loc, session().store().get_int(keys::agane(question.loc)) == 0);
    count_for_daily_challenge(DayCalculator::GetDaysPassed(session()));
    session().log().error("Level Completed");
    check_completed(question.loc);
    ++flags().rate_int;
}

// A replayed location fills its own count again but no longer raises the global stars.
void WinPopUp::add_stars(int loc, bool global_star) {
    if (global_star) {
        session().global_script.stars += 1.0f;
        session().store().set_float(keys::stars, session().global_script.stars);
    }
    int& own = session().global_script.stars_loc(loc);
    ++own;
    session().store().set_int(keys::stars_loc(loc), own);
}

// Day 1's task stops counting at its total; days 2 to 7 count on, and their task is done at
// the moment the count reaches the total. After day 7 nothing counts.
void WinPopUp::count_for_daily_challenge(int d) {
    if (d < 0 || d >= DailyChallengeManager::days) {
        return;
    }
    const auto slot = static_cast<std::size_t>(d);
    const int total = DailyChallengeManager::dayTotalLevels[slot];
    int& counter = dayLevelsCounter[slot];
    if (d == 0 && counter >= total) {
        return;
    }
    ++counter;
    session().store().set_int(keys::day_total_levels_completed(d + 1), counter);
    if (counter == total) {
        session().store().set_int(keys::day_taske_completed(d + 1), 1);
        if (manager != nullptr) {
            manager->unlock_claim(d);
        }
    }
    // The panel shows the count of the day the moment it changes, on every day of the week.
    if (manager != nullptr) {
        manager->show_count(d, counter);
    }
}

void WinPopUp::OK_Button() {
    if (but_ok_blocked) {
        return;
    }
    const int loc = session().global_script.curr_loc;
    const int booking = booking_at_ok(loc);
    if (!flags().question_skip) {
        // The question's star comes with its coins, so this test sees the count one short.
        Check_From_Complited_Location();
        const float coins = flags().reward_view ? doubled_pay : pay;
        bookings().set_coins(booking, coins);
        paying_.push_back({booking});
        start_routine(coin_flight(booking));
        flags().money_ = coins;
    } else {
        bookings().remove(booking);
        add_stars(loc, session().store().get_int(keys::agane(loc)) == 0);
        ++flags().rate_int;
        Check_From_Complited_Location();
    }
    check_completion_at_ok();
    // The overlay fades out and leads to the next question, which the scene's OK control
    // builds with FirstGameScreen.NextCartoon.
    session().zatemnenie.exit_anim = true;
    flags().reward_view = false;
    start_routine(skip_reset());
    flags().win_popap_active = false;
    but_ok_blocked = true;
}

// The booking kept since the solve; a popup that no solve opened gets one now.
int WinPopUp::booking_at_ok(int loc) {
    const std::optional<int> waiting = bookings().waiting();
    const int booking = waiting ? *waiting : bookings().add(bookings().solved_now(loc));
    bookings().confirm_waiting();
    return booking;
}

void WinPopUp::Reward() {
    if (admanager::instance == nullptr) {
        return;
    }
    // The reward may come after a scene load has replaced this popup: it goes to the popup of
    // the moment.
    admanager::instance->ShowRewardedVideAdGeneric([] {
        GameSession* now = GameSession::of_current_scene();
        if (WinPopUp* popup = now != nullptr ? now->solved_popup.get() : nullptr) {
            popup->reward2x();
        }
    });
}

void WinPopUp::reward2x() {
    flags().reward_view = true;
    flags().money_ = doubled_pay;
    // Kept at once: a game stopped before OK pays the doubled question 120 at its next start.
    if (const std::optional<int> waiting = bookings().waiting();
        waiting && !flags().question_skip) {
        bookings().set_coins(*waiting, doubled_pay);
    }
}

void WinPopUp::Check_From_Complited_Location() {
    check_completed(session().global_script.curr_loc);
}

void WinPopUp::check_completed(int loc) {
    if (session().global_script.stars_loc(loc) == RestartLocations::completion_target(loc)) {
        end_location(loc);
    }
}

void WinPopUp::check_completion_at_ok() {
    const int loc = session().global_script.curr_loc;
    if (session().global_script.stars_loc(loc) >= RestartLocations::ok_time_target(loc)) {
        end_location(loc);
    }
}

// Clears the question screen, asks for the location list and marks the location finished. A
// location that ends again (its last star after an OK-time end) goes through the same steps.
// A pay that arrives after the player has moved on to another location finishes its own
// location without taking the player out of the other one.
void WinPopUp::end_location(int loc) {
    if (loc == session().global_script.curr_loc) {
        if (FirstGameScreen* board = session().board.get()) {
            board->ReturnToHome();
        }
        session().restart_locations.end_loc = true;
    }
    session().store().set_int(keys::complited(loc), 1);
}

void WinPopUp::spawn_coin() {
    if (money == nullptr) {
        return;
    }
    tt::Object& coin = money->clone_into(object());
    coin.set_active(true);
    if (money_start_pos != nullptr) {
        coin.set_world_position(money_start_pos->world_position());
    }
    coin.transform.rotation = object().transform.rotation;
}

tt::Routine WinPopUp::coin_flight(int booking) {
    co_await tt::next_frame();
    spawn_coin();
    money_minus = true;
    for (int i = 2; i < coins_per_flight; ++i) {
        co_await tt::wait(coin_spawn_seconds);
        spawn_coin();
    }
    co_await tt::wait(coin_spawn_seconds);
    spawn_coin();
    const auto flown = std::find_if(paying_.begin(), paying_.end(),
                                    [booking](const Paying& p) { return p.booking == booking; });
    if (flown != paying_.end()) {
        flown->counting = true;
    }
    money_plus = !paying_.empty() && paying_.front().counting;
    co_await tt::wait(1.0);
    // The next question's popup may be up already, perhaps doubled: it keeps its own pay.
    if (!flags().start) {
        flags().money_ = pay;
    }
}

tt::Routine WinPopUp::skip_reset() {
    co_await tt::wait(0.5);
    flags().question_skip = false;
    but_ok_blocked = false;
    session().button_block.block = false;
}

}  // namespace game
