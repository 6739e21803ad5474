// The kill trial: a scripted game killed with SIGKILL at random moments, again and again on
// the same data folder. After each kill the store must open, pass SQLite's integrity check,
// hold every frame the run saw committed and nothing of a frame after it, take withdrawals and
// their coins together, and never show less progress than before. The last run is left to
// finish, so that every withdrawal kept along the way reaches the database, which takes it by
// the publisher's rules: none lost, none made up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/Engine.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/DataDir.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/RealtimeDatabase.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/trials/CommitLog.hpp"
#include "tests/trials/StoreCheck.hpp"
#include "tests/trials/TrialPlayer.hpp"
#include "tests/trials/TrialScale.hpp"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Values = tt::Store::Values;

constexpr int play_steps = 300;
constexpr auto longest_life = 1500ms;     // kills fall anywhere in a run's first 1.5 s
constexpr auto drain_patience = 60s;      // for the last run to hand every write over
constexpr float starting_coins = 1.0e6f;  // enough for many withdrawals

struct RunSettings {
    fs::path data;
    fs::path commit_log;
    std::string database;
    unsigned seed = 0;
    bool drain = false;  // play nothing; wait for the kept writes to reach the database
};

// The game process: plays (or drains), logging what it commits. Never returns.
[[noreturn]] void run_game(const RunSettings& run) {
    int code = 0;
    try {
        testing_support::HarnessOptions options;
        options.run.database_url = run.database;
        options.seed = run.seed;
        options.data_dir = run.data;
        options.before_start = [&run](tt::Engine& engine) {
            trials::CommitLog::record(engine.store(), run.commit_log);
            engine.platform().set_network_override(1);
        };
        testing_support::GameHarness game(options);
        game.start();
        if (run.drain) {
            const auto give_up = std::chrono::steady_clock::now() + drain_patience;
            while (!game.store().get_string(game::keys::database_queue).empty() &&
                   game.store().get_string(game::keys::database_queue) != "[]" &&
                   std::chrono::steady_clock::now() < give_up) {
                game.frames(1);
                std::this_thread::sleep_for(1ms);
            }
        } else {
            trials::TrialPlayer(game, run.seed, true).play(play_steps);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kill trial: the game run failed: %s\n", e.what());
        code = 4;
    }
    ::_exit(code);
}

// The withdrawal requests a state keeps for the database, with the coins taken for each.
std::map<std::string, float> kept_withdrawals_of(const Values& state) {
    std::map<std::string, float> kept;
    auto it = state.find(game::keys::database_queue);
    if (it == state.end()) {
        return kept;
    }
    const auto queue = nlohmann::json::parse(std::get<std::string>(it->second), nullptr, false);
    for (const auto& write : queue) {
        const auto path = write.find("path");
        const auto coins = write.find("coins");
        if (path != write.end() && path->is_string() &&
            path->get_ref<const std::string&>().starts_with("/UsersRequests/")) {
            kept[path->get<std::string>()] =
                coins != write.end() && coins->is_number() ? coins->get<float>() : 0.0f;
        }
    }
    return kept;
}

float float_of(const Values& state, std::string_view key) {
    auto it = state.find(key);
    return it == state.end() ? 0.0f : std::get<float>(it->second);
}

std::int32_t int_of(const Values& state, const std::string& key) {
    auto it = state.find(key);
    return it == state.end() ? 0 : std::get<std::int32_t>(it->second);
}

class KillTrial : public testing::Test {
protected:
    KillTrial() : database(dir.path() / "database.jsonl") {
        tt::PlatformLog quiet;
        quiet.set_quiet(true);
        auto store =
            tt::Store::open(data() / tt::store_file_name, quiet, testing_support::test_lock_file);
        store->set_float(game::keys::money, starting_coins);
        store->end_frame();
        state = store->all();
    }
    fs::path data() const { return dir.path() / "data"; }

    // Starts a game process; kills it after `life` unless it ends first. True when killed.
    bool run(const RunSettings& settings, std::chrono::milliseconds life) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            run_game(settings);
        }
        const auto kill_at = std::chrono::steady_clock::now() + life;
        int status = 0;
        while (std::chrono::steady_clock::now() < kill_at) {
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                    << "the game run ended on its own with status " << status;
                return false;
            }
            std::this_thread::sleep_for(200us);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {  // it ended between the last look and the kill
            EXPECT_EQ(WEXITSTATUS(status), 0);
            return false;
        }
        return true;
    }

    // Checks what one run left behind against what it logged, and moves the state on.
    void check_run(int number, const fs::path& commit_log) {
        SCOPED_TRACE("run " + std::to_string(number));
        const std::vector<trials::CommitLog::Frame> frames = trials::CommitLog::read(commit_log);
        Values committed = state;
        std::optional<Values> landed_unlogged;
        std::set<int> finished;  // locations that may be restarted: they were finished
        for (int location = 1; location <= 11; ++location) {
            if (int_of(state, game::keys::complited(location)) == 1) {
                finished.insert(location);
            }
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            for (int location = 1; location <= 11; ++location) {
                if (int_of(frames[i].changes, game::keys::complited(location)) == 1) {
                    finished.insert(location);
                }
            }
            const Values before = committed;
            Values after = committed;
            trials::apply(after, frames[i].changes);
            check_withdrawals_and_coins(before, after);
            if (frames[i].committed) {
                committed = after;
                ++frames_committed;
            } else if (i + 1 == frames.size()) {
                landed_unlogged = after;  // killed between its commit and the log line
            }
        }
        const trials::StoreFound found = trials::check_store(data());
        EXPECT_EQ(found.integrity, "ok");
        EXPECT_EQ(found.state, tt::Store::State::writing);
        EXPECT_EQ(found.set_aside, 0) << "a healthy file was set aside";
        const std::string against_committed = trials::difference(committed, found.values);
        if (!against_committed.empty()) {
            if (landed_unlogged && trials::difference(*landed_unlogged, found.values).empty()) {
                ++frames_landed_unlogged;
            } else {
                ++frames_lost_or_torn;
                ADD_FAILURE() << "the store is not the state after the last committed frame: "
                              << against_committed;
            }
        }
        check_progress_never_backwards(found.values, finished);
        state = found.values;
    }

    // A withdrawal is kept in the frame that takes its coins, and only then.
    void check_withdrawals_and_coins(const Values& before, const Values& after) {
        const auto had = kept_withdrawals_of(before);
        float taken = 0.0f;
        int added = 0;
        for (const auto& [path, coins] : kept_withdrawals_of(after)) {
            if (!had.contains(path)) {
                taken += coins;
                ++added;
                kept_withdrawals.insert(path);
            }
        }
        if (added > 0) {
            EXPECT_EQ(float_of(before, game::keys::money) - float_of(after, game::keys::money),
                      taken)
                << "a frame kept " << added << " withdrawals but took other coins";
        }
    }

    void check_progress_never_backwards(const Values& now, const std::set<int>& finished) {
        EXPECT_GE(float_of(now, game::keys::stars), float_of(state, game::keys::stars))
            << "the star count went back";
        for (int location = 1; location <= 11; ++location) {
            // Only a finished location goes back, to its start, when the player restarts it.
            if (!finished.contains(location)) {
                EXPECT_GE(int_of(now, game::keys::quest(location)),
                          int_of(state, game::keys::quest(location)))
                    << "location " << location << " went back a question";
                EXPECT_GE(int_of(now, game::keys::stars_loc(location)),
                          int_of(state, game::keys::stars_loc(location)));
            }
        }
        if (state.contains(std::string(game::keys::myid))) {
            EXPECT_EQ(now.at(std::string(game::keys::myid)),
                      state.at(std::string(game::keys::myid)))
                << "the player id changed";
        }
    }

    testing_support::TempDir dir;
    testing_support::RealtimeDatabase database;
    Values state;
    std::set<std::string> kept_withdrawals;
    long long frames_committed = 0;
    long long frames_landed_unlogged = 0;
    long long frames_lost_or_torn = 0;
};

TEST_F(KillTrial, EveryCommittedFrameSurvivesAKillAndNothingElse) {
    const int runs = trials::trial_count(12, 200);
    std::mt19937 dice(2026);
    int killed = 0;
    for (int number = 1; number <= runs && !HasFailure(); ++number) {
        const fs::path commit_log = dir.path() / ("run-" + std::to_string(number) + ".log");
        const auto life = std::chrono::milliseconds(1 + dice() % longest_life.count());
        killed += run({data(), commit_log, database.base(), static_cast<unsigned>(number)}, life);
        check_run(number, commit_log);
    }
    const fs::path drain_log = dir.path() / "drain.log";
    EXPECT_FALSE(run({data(), drain_log, database.base(), 0, true}, drain_patience + 30s))
        << "the last run did not end";
    check_run(runs + 1, drain_log);

    std::set<std::string> received;
    int resent = 0;
    for (const auto& write : database.writes()) {
        if (write.path.starts_with("/UsersRequests/")) {
            resent += received.contains(write.path) ? 1 : 0;
            received.insert(write.path);
        }
    }
    int lost = 0;
    int made_up = 0;
    for (const std::string& path : kept_withdrawals) {
        lost += received.contains(path) ? 0 : 1;
    }
    for (const std::string& path : received) {
        made_up += kept_withdrawals.contains(path) ? 0 : 1;
    }
    EXPECT_EQ(lost, 0) << "withdrawals kept but never written";
    EXPECT_EQ(made_up, 0) << "withdrawals written whose coins were never taken";
    EXPECT_TRUE(kept_withdrawals_of(state).empty()) << "writes still wait after the last run";

    trials::print_figures("kill",
                          {{"runs", runs},
                           {"killed", killed},
                           {"frames committed", frames_committed},
                           {"frames landed but not yet logged", frames_landed_unlogged},
                           {"frames lost or torn", frames_lost_or_torn},
                           {"withdrawals kept", static_cast<long long>(kept_withdrawals.size())},
                           {"withdrawals written", static_cast<long long>(received.size())},
                           {"sent again", resent},
                           {"lost", lost},
                           {"made up", made_up}});
}

}  // namespace
