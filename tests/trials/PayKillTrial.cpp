// The pay of a solved question under a kill: a game killed with SIGKILL at a random moment
// between the solve and the end of the coin count-up books the question's coins and star
// exactly once at its next start, whatever the moment. A doubled question pays 120, and the
// last question of a location leaves the location finished.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>

#include "engine/ads/DemoVideo.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/DataDir.hpp"
#include "engine/store/Store.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/scene/ScriptCommands.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/trials/TrialScale.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr float starting_coins = 300.0f;
// From the solve (or the doubling reward) to well after the count-up of a doubled pay, in game
// time; each frame of it also takes a little real time, so that a kill can meet any of them.
constexpr double paid_phase_seconds = 5.5;
constexpr auto frame_pause = 1ms;
constexpr auto longest_kill_delay = 600ms;

struct PayCase {
    const char* name;
    int loc;
    int index;  // the question solved, and the location's stars before it
    bool doubled;
    float pay;
    bool ends;  // the location is finished by this question
};

const PayCase cases[] = {
    {"first_question", 1, 0, false, 60.0f, false},
    {"doubled", 1, 0, true, 120.0f, false},
    {"last_question_of_location_1", 1, 49, false, 60.0f, true},
    {"last_question_of_location_11", 11, 29, false, 60.0f, true},
};

void run_frames_slowly(testing_support::GameHarness& game, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
        game.frames(1);
        std::this_thread::sleep_for(frame_pause);
    }
}

// The game process: solves the question, tells the parent (the frame of the solve, or of the
// doubling reward, has reached the store), presses OK and lets the coins fly. Never returns.
[[noreturn]] void play(const fs::path& data, const PayCase& c, int told) {
    int code = 0;
    try {
        testing_support::HarnessOptions options;
        options.data_dir = data;
        testing_support::GameHarness game(options);
        game.start();
        if (c.doubled) {
            game.wait(2.0);  // the demo ad networks have loaded
        }
        game.enter_location(c.loc);
        tt::ScriptRunner runner(game.engine());
        game::register_game_script_commands(runner, game.engine());
        if (auto failed = runner.run(
                "spell " +
                testing_support::live(testing_support::session().board).currCartoonsName)) {
            throw std::runtime_error(*failed);
        }
        game.wait(0.5);
        if (c.doubled) {
            game.tap("Reward");
            tt::DemoVideo* video = game.engine().ads().demo_screens().video_on_show();
            if (video == nullptr) {
                throw std::runtime_error("no doubling video on show");
            }
            video->finish(true);
            game.frames(2);
        }
        const char byte = 1;
        if (::write(told, &byte, 1) != 1) {
            throw std::runtime_error("cannot tell the trial");
        }
        run_frames_slowly(game, 0.3);
        game.tap("OK_Button");
        run_frames_slowly(game, paid_phase_seconds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pay kill trial: the game run failed: %s\n", e.what());
        code = 4;
    }
    ::_exit(code);
}

class PayKillTrial : public testing::Test {
protected:
    // A data folder at the question of the case, with the stars of the questions before it.
    fs::path prepare(int run, const PayCase& c) {
        const fs::path data = dir.path() / ("run-" + std::to_string(run));
        tt::PlatformLog quiet;
        quiet.set_quiet(true);
        auto store =
            tt::Store::open(data / tt::store_file_name, quiet, testing_support::test_lock_file);
        store->set_string(game::keys::lang, "eng");
        store->set_float(game::keys::money, starting_coins);
        store->set_float(game::keys::stars, static_cast<float>(c.index));
        store->set_int(game::keys::quest(c.loc), c.index);
        store->set_int(game::keys::stars_loc(c.loc), c.index);
        store->end_frame();
        return data;
    }

    // Runs the game and kills it `delay` after it told of the solve. True when it was killed.
    bool run_and_kill(const fs::path& data, const PayCase& c, std::chrono::milliseconds delay) {
        int pipe_fds[2];
        if (::pipe(pipe_fds) != 0) {
            ADD_FAILURE() << "no pipe";
            return false;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipe_fds[0]);
            play(data, c, pipe_fds[1]);
        }
        ::close(pipe_fds[1]);
        pollfd told{pipe_fds[0], POLLIN, 0};
        const bool solved = ::poll(&told, 1, 30000) == 1;
        ::close(pipe_fds[0]);
        EXPECT_TRUE(solved) << "the game never told of the solve";
        std::this_thread::sleep_for(delay);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 0) << "the game run failed on its own";
            return false;
        }
        return true;
    }

    // What the next start finds: the question solved and paid once, however often it starts.
    void check_next_starts(const fs::path& data, const PayCase& c) {
        testing_support::HarnessOptions options;
        options.data_dir = data;
        testing_support::GameHarness game(options);
        for (int start = 1; start <= 2; ++start) {
            SCOPED_TRACE("start " + std::to_string(start) + " after the kill");
            game.restart();
            tt::Store& store = game.store();
            EXPECT_EQ(store.get_int(game::keys::quest(c.loc)), c.index + 1);
            EXPECT_EQ(store.get_float(game::keys::money), starting_coins + c.pay);
            EXPECT_EQ(store.get_float(game::keys::stars), static_cast<float>(c.index + 1));
            EXPECT_EQ(store.get_int(game::keys::stars_loc(c.loc)), c.index + 1);
            EXPECT_EQ(store.get_int(game::keys::day_total_levels_completed(1)), 1);
            EXPECT_EQ(store.get_int(game::keys::complited(c.loc)), c.ends ? 1 : 0);
            EXPECT_EQ(store.get_string(game::keys::pending_bookings), "");
            EXPECT_EQ(game.text("money_t_2"),
                      std::to_string(static_cast<int>(starting_coins + c.pay)))
                << "the menu's counter shows the pay from the first frame";
        }
    }

    testing_support::TempDir dir;
};

TEST_F(PayKillTrial, AQuestionKilledBetweenItsSolveAndItsBookingIsPaidOnceAtTheNextStart) {
    const int runs = trials::trial_count(50, 200);
    std::mt19937 dice(2212);
    int killed = 0;
    for (int run = 1; run <= runs && !HasFailure(); ++run) {
        const PayCase& c = cases[static_cast<std::size_t>(run) % std::size(cases)];
        SCOPED_TRACE(std::string("run ") + std::to_string(run) + ", " + c.name);
        const fs::path data = prepare(run, c);
        const auto delay = std::chrono::milliseconds(dice() % longest_kill_delay.count());
        killed += run_and_kill(data, c, delay) ? 1 : 0;
        check_next_starts(data, c);
    }
    trials::print_figures("pay kill", {{"runs", runs}, {"killed", killed}});
}

}  // namespace
