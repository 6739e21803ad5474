// The disk-fault trial: the same scripted game played again and again from the same saved
// progress, each time with one call of SQLite's file layer failing: the N-th write, sync, open
// or lock of the run, for every N the run makes (a sample of them in the short version). Each
// time the game must play the whole script from memory, say so once, save everything on a
// later frame once the call goes through again, and never set the healthy file aside. The one
// run that may not save is one that could not read the saved progress at its start: it must
// then leave the file exactly as it was rather than write over progress it never saw.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/core/PlatformLog.hpp"
#include "engine/store/DataDir.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/support/FaultyVfs.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/trials/CommitLog.hpp"
#include "tests/trials/StoreCheck.hpp"
#include "tests/trials/TrialPlayer.hpp"
#include "tests/trials/TrialScale.hpp"

namespace {

namespace fs = std::filesystem;
using testing_support::FaultyVfs;
using testing_support::VfsCall;
using testing_support::VfsFault;
using Values = tt::Store::Values;

constexpr int play_steps = 80;
constexpr unsigned player_seed = 11;
// After the script, the player stays this long, so that a store that waits for its file (it
// tries every five seconds) gets its chance.
constexpr double linger_seconds = 12.0;

struct FaultKind {
    const char* name;
    VfsCall call;
    int error;
};

const FaultKind fault_kinds[] = {
    {"write (disk full)", VfsCall::write, SQLITE_FULL},
    {"write (I/O error)", VfsCall::write, SQLITE_IOERR_WRITE},
    {"sync", VfsCall::sync, SQLITE_IOERR_FSYNC},
    {"open", VfsCall::open, SQLITE_CANTOPEN},
    {"lock", VfsCall::lock, SQLITE_BUSY},
    {"log writer lock", VfsCall::write_lock, SQLITE_BUSY},
};

// What one run under a fault did.
struct Outcome {
    bool read_progress = false;  // the run started from the saved progress
    int store_errors = 0;        // error lines of the store in the log
    std::size_t unsaved = 0;     // changes still waiting when the player left
    Values memory;               // what the run held at its end
};

class DiskFaultTrial : public testing::Test {
protected:
    DiskFaultTrial() {
        // The saved progress every run starts from: a language chosen, a few questions solved.
        play(base(), 5);
        base_values = trials::check_store(base()).values;
    }
    fs::path base() const { return dir.path() / "base"; }

    // Plays the script on the folder (a FaultyVfs alive meanwhile puts its faults in the way).
    Outcome play(const fs::path& folder, int steps) {
        Outcome outcome;
        testing_support::HarnessOptions options;
        options.data_dir = folder;
        options.before_start = [&outcome](tt::Engine& engine) {
            engine.log().add_receiver(
                [&outcome](const std::string& line, const std::string&, tt::LogType type) {
                    if (type == tt::LogType::Error && line.starts_with("store: ")) {
                        ++outcome.store_errors;
                    }
                });
        };
        testing_support::GameHarness game(options);
        game.start();
        outcome.read_progress = trials::difference(base_values, game.store().all()).empty();
        trials::TrialPlayer(game, player_seed, false).play(steps);
        game.wait(linger_seconds);
        outcome.unsaved = game.store().unsaved();
        outcome.memory = game.store().all();
        return outcome;
    }

    testing_support::TempDir dir;
    Values base_values;
};

// The N of a kind's calls to fail: every one in the full trial, a spread in the short one.
std::vector<int> chosen_calls(int calls) {
    std::vector<int> chosen;
    if (trials::full_trials()) {
        for (int n = 1; n <= calls; ++n) {
            chosen.push_back(n);
        }
        return chosen;
    }
    for (int n : {1, 2, 3, calls / 4, calls / 2, calls - 1, calls}) {
        if (n >= 1 && n <= calls && std::find(chosen.begin(), chosen.end(), n) == chosen.end()) {
            chosen.push_back(n);
        }
    }
    return chosen;
}

TEST_F(DiskFaultTrial, EveryFailedCallIsSurvivedAndSavedLater) {
    long long runs = 0, faults_met = 0, told_once = 0, saved_later = 0, kept_unread = 0,
              told_more_than_once = 0, set_aside = 0, lost = 0;
    for (const FaultKind& kind : fault_kinds) {
        int calls = 0;
        long long kind_told = 0;
        {
            const fs::path folder = dir.path() / "count";
            fs::remove_all(folder);
            fs::copy(base(), folder);
            FaultyVfs vfs;
            play(folder, play_steps);
            calls = vfs.calls(kind.call);
        }
        for (int n : chosen_calls(calls)) {
            SCOPED_TRACE(std::string(kind.name) + " call " + std::to_string(n) + " of " +
                         std::to_string(calls));
            const fs::path folder = dir.path() / "run";
            fs::remove_all(folder);
            fs::copy(base(), folder);
            Outcome outcome;
            {
                FaultyVfs vfs;
                vfs.fail(VfsFault{kind.call, kind.error, testing_support::VfsFile::any, n - 1, 1});
                outcome = play(folder, play_steps);
                faults_met += vfs.failures();
            }
            told_once += outcome.store_errors == 1 ? 1 : 0;
            kind_told += outcome.store_errors == 1 ? 1 : 0;
            ++runs;
            const trials::StoreFound found = trials::check_store(folder);
            EXPECT_EQ(found.integrity, "ok");
            set_aside += found.set_aside;
            EXPECT_EQ(found.set_aside, 0) << "a healthy file was set aside";
            if (outcome.store_errors > 1) {
                ++told_more_than_once;
                ADD_FAILURE() << "the fault was told " << outcome.store_errors << " times";
            }
            if (outcome.read_progress) {
                saved_later += outcome.unsaved == 0 ? 1 : 0;
                EXPECT_EQ(outcome.unsaved, 0u) << "changes still wait long after the fault";
                const std::string difference = trials::difference(outcome.memory, found.values);
                lost += difference.empty() ? 0 : 1;
                EXPECT_EQ(difference, "") << "the file misses what the run played";
            } else {
                ++kept_unread;
                const std::string difference = trials::difference(base_values, found.values);
                lost += difference.empty() ? 0 : 1;
                EXPECT_EQ(difference, "") << "a run that could not read the file wrote over it";
            }
        }
        trials::print_figures(std::string("disk faults: ") + kind.name,
                              {{"calls in a run", calls},
                               {"runs", static_cast<long long>(chosen_calls(calls).size())},
                               {"told once", kind_told}});
    }
    trials::print_figures("disk faults", {{"runs", runs},
                                          {"faults met", faults_met},
                                          {"told once", told_once},
                                          {"saved on a later frame", saved_later},
                                          {"left unread and untouched", kept_unread},
                                          {"told more than once", told_more_than_once},
                                          {"healthy files set aside", set_aside},
                                          {"runs that lost progress", lost}});
}

}  // namespace
