#include "game/progress/WinPopUp.hpp"

#include <algorithm>
#include <string>

#include "engine/Animator.hpp"
#include "engine/Engine.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/admanager.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/Zatemnenie.hpp"
#include "game/progress/DailyChallengeManager.hpp"
#include "game/progress/DayCalculator.hpp"
#include "game/progress/RestartLocations.hpp"
#include "game/screens/Button_Block.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

namespace {
tt::Store& store() {
    return tt::Engine::current().store();
}

void show(tt::Object* object, bool shown) {
    if (object != nullptr) {
        object->set_active(shown);
    }
}
}  // namespace

void WinPopUp::awake() {
    if (instance == nullptr) {
        instance = this;
    }
    if (tt::Scene* scene = object().scene()) {
        manager = scene->root().get_in_children<DailyChallengeManager>();
    }
    anim = object().get<tt::Animator>();
    money_plus = false;
    money_minus = false;
    money_ = pay;
    reward_view = false;
    question_skip = false;
    win_popap_active = false;
    but_ok_blocked = false;
    show(but_reward, true);
    show(rate_popUp, false);
    for (int d = 0; d < DailyChallengeManager::days; ++d) {
        dayLevelsCounter[static_cast<std::size_t>(d)] =
            store().get_int(keys::day_total_levels_completed(d + 1));
    }
}

void WinPopUp::update() {
    show(icon_coins, !question_skip);
    show(text_coins, !question_skip);
    show(but_reward, !question_skip);
    // At eight or beyond: a count that passed eight in one frame must not miss the prompt.
    if (rate_int >= rate_prompt_after && store().get_int(keys::progolosoval) == 0 &&
        rate_popUp != nullptr) {
        rate_popUp->set_active(true);
        if (auto* prompt = rate_popUp->get<tt::Animator>()) {
            prompt->set_bool("start", true);
        }
    }
    if (anim != nullptr) {
        anim->set_bool("start", start);
    }
    // A popup that comes up shows its own pay, not what is left of the last one's countdown.
    if (start && !shown_) {
        money_minus = false;
        money_ = reward_view ? doubled_pay : pay;
    }
    shown_ = start;
    if (money_t != nullptr) {
        money_t->text = std::to_string(static_cast<int>(money_));
    }
    if (money_plus) {
        count_up();
    }
    if (money_minus) {
        money_ -= pay_countdown_per_second * static_cast<float>(tt::Engine::current().clock().dt());
        if (money_ <= 0.0f) {
            money_ = 0.0f;
            money_minus = false;
        }
    }
}

// The balance rises step by step by what is counted; what the rest of the game granted or
// spent meanwhile is already in it, so the target moves with it.
void WinPopUp::count_up() {
    if (pending_.empty() || !pending_.front().counting) {
        money_plus = false;
        return;
    }
    const float step =
        balance_countup_per_second * static_cast<float>(tt::Engine::current().clock().dt());
    GlobalScript::money += step;
    counted_ += step;
    last_balance = GlobalScript::money - counted_ + pending_.front().coins;
    if (GlobalScript::money >= last_balance && !question_skip) {
        const PendingPay arrived = pending_.front();
        pending_.pop_front();
        book(arrived);
        money_plus = !pending_.empty() && pending_.front().counting;
    }
}

void WinPopUp::book(const PendingPay& question) {
    GlobalScript::money = last_balance;
    counted_ = 0.0f;
    store().set_float(keys::money, GlobalScript::money);
    add_stars(question.loc);
    count_for_daily_challenge();
    tt::Engine::current().log().error("Level Completed");
    check_completed(question.loc);
    ++rate_int;
}

// A replayed location fills its own count again but no longer raises the global stars.
void WinPopUp::add_stars(int loc) {
    if (store().get_int(keys::agane(loc)) == 0) {
        GlobalScript::stars += 1.0f;
        store().set_float(keys::stars, GlobalScript::stars);
    }
    int& own = GlobalScript::stars_loc(loc);
    ++own;
    store().set_int(keys::stars_loc(loc), own);
}

// Day 1's task stops counting at its total; days 2 to 7 count on, and their task is done at
// the moment the count reaches the total. After day 7 nothing counts.
void WinPopUp::count_for_daily_challenge() {
    const int d = DayCalculator::GetDaysPassed();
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
    store().set_int(keys::day_total_levels_completed(d + 1), counter);
    if (counter == total) {
        store().set_int(keys::day_taske_completed(d + 1), 1);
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
    const int loc = GlobalScript::curr_loc;
    if (!question_skip) {
        // The question's star comes with its coins, so this test sees the count one short.
        Check_From_Complited_Location();
        const float coins = reward_view ? doubled_pay : pay;
        const int id = next_id_++;
        pending_.push_back({id, loc, coins});
        start_routine(coin_flight(id));
        money_ = coins;
    } else {
        add_stars(loc);
        ++rate_int;
        Check_From_Complited_Location();
    }
    check_completion_at_ok();
    // The overlay fades out and leads to the next question, which the scene's OK control
    // builds with FirstGameScreen.NextCartoon.
    Zatemnenie::exit_anim = true;
    reward_view = false;
    start_routine(skip_reset());
    win_popap_active = false;
    but_ok_blocked = true;
}

void WinPopUp::Reward() {
    if (admanager::instance == nullptr) {
        return;
    }
    // The reward may come after a scene load has replaced this popup: it goes to the popup of
    // the moment.
    admanager::instance->ShowRewardedVideAdGeneric([] {
        if (instance != nullptr) {
            instance->reward2x();
        }
    });
}

void WinPopUp::reward2x() {
    reward_view = true;
    money_ = doubled_pay;
}

void WinPopUp::Check_From_Complited_Location() {
    check_completed(GlobalScript::curr_loc);
}

void WinPopUp::check_completed(int loc) {
    if (GlobalScript::stars_loc(loc) == RestartLocations::completion_target(loc)) {
        end_location(loc);
    }
}

void WinPopUp::check_completion_at_ok() {
    const int loc = GlobalScript::curr_loc;
    if (GlobalScript::stars_loc(loc) >= RestartLocations::ok_time_target(loc)) {
        end_location(loc);
    }
}

// Clears the question screen, asks for the location list and marks the location finished. A
// location that ends again (its last star after an OK-time end) goes through the same steps.
// A pay that arrives after the player has moved on to another location finishes its own
// location without taking the player out of the other one.
void WinPopUp::end_location(int loc) {
    if (loc == GlobalScript::curr_loc) {
        if (FirstGameScreen::instace != nullptr) {
            FirstGameScreen::instace->ReturnToHome();
        }
        RestartLocations::end_loc = true;
    }
    store().set_int(keys::complited(loc), 1);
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

tt::Routine WinPopUp::coin_flight(int id) {
    co_await tt::next_frame();
    spawn_coin();
    money_minus = true;
    for (int i = 2; i < coins_per_flight; ++i) {
        co_await tt::wait(coin_spawn_seconds);
        spawn_coin();
    }
    co_await tt::wait(coin_spawn_seconds);
    spawn_coin();
    const auto waiting = std::find_if(pending_.begin(), pending_.end(),
                                      [id](const PendingPay& p) { return p.id == id; });
    if (waiting != pending_.end()) {
        waiting->counting = true;
    }
    money_plus = !pending_.empty() && pending_.front().counting;
    co_await tt::wait(1.0);
    // The next question's popup may be up already, perhaps doubled: it keeps its own pay.
    if (!start) {
        money_ = pay;
    }
}

tt::Routine WinPopUp::skip_reset() {
    co_await tt::wait(0.5);
    question_skip = false;
    but_ok_blocked = false;
    Button_Block::block = false;
}

}  // namespace game
