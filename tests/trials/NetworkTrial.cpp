// The network trials: the download and database fault tables played many times against
// servers on 127.0.0.1 that slow, drop, cut short, refuse and spoil their answers. A download
// ends with its whole file or fails; a withdrawal reaches the database exactly once, whatever
// answers were lost on the way.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/PlatformLog.hpp"
#include "engine/net/Download.hpp"
#include "engine/net/HttpWorker.hpp"
#include "engine/ui/TextInput.hpp"
#include "game/payout/DatabaseHandler.hpp"
#include "game/state/StoreKeys.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/LocalServer.hpp"
#include "tests/support/PayoutSteps.hpp"
#include "tests/support/RealtimeDatabase.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/trials/TrialScale.hpp"
#include "tools/devserver/DatabaseRoutes.hpp"

namespace {

using namespace std::chrono_literals;
using devserver::Fault;
using devserver::WriteFault;

constexpr std::size_t pack_bytes = 96 * 1024;

// What the download must end with under each fault.
struct DownloadCase {
    const char* name;
    Fault fault;
    std::size_t bytes_per_second;  // 0: as fast as it goes; otherwise a slow line
    bool whole;                    // true: the file arrives whole; false: it fails
};

const DownloadCase download_cases[] = {
    {"plain", Fault::none, 0, true},           {"slow line", Fault::none, 512 * 1024, true},
    {"not found", Fault::not_found, 0, false}, {"dropped", Fault::drop, 0, false},
    {"truncated", Fault::truncate, 0, false},  {"endless", Fault::huge, 0, false},
    {"stalled", Fault::stall, 0, false},
};

TEST(NetworkTrial, EveryDownloadEndsWholeOrFailed) {
    testing_support::TempDir dir;
    const std::string file(pack_bytes, 'p');
    std::ofstream(dir.path() / "pack.zip", std::ios::binary) << file;
    tt::PlatformLog log;
    log.set_quiet(true);
    tt::HttpWorker worker;
    tt::HttpLimits limits;
    limits.stall = 1s;
    limits.max_bytes = 4 * pack_bytes;

    const int rounds = trials::trial_count(2, 20);
    long long requests = 0, faults = 0, whole = 0, failed = 0, wrong = 0;
    for (int round = 0; round < rounds; ++round) {
        for (const DownloadCase& c : download_cases) {
            if (c.fault == Fault::stall && !trials::full_trials()) {
                continue;  // a stall takes seconds to be given up; the long version has them
            }
            SCOPED_TRACE(c.name);
            devserver::FileRoutes routes;
            routes.folder = dir.path();
            routes.bytes_per_second = c.bytes_per_second;
            routes.faults["pack.zip"] = c.fault;
            testing_support::LocalServer server(routes);
            auto download = tt::Download::start(worker, log, server.url("pack.zip"), limits);
            const auto give_up = std::chrono::steady_clock::now() + 60s;
            while (!download->finished() && std::chrono::steady_clock::now() < give_up) {
                worker.deliver();
                std::this_thread::sleep_for(1ms);
            }
            ++requests;
            faults += c.fault == Fault::none ? 0 : 1;
            const bool arrived_whole =
                download->succeeded() && download->bytes().size() == file.size() &&
                std::equal(file.begin(), file.end(),
                           reinterpret_cast<const char*>(download->bytes().data()));
            whole += arrived_whole ? 1 : 0;
            failed += download->finished() && !download->succeeded() ? 1 : 0;
            const bool right =
                download->finished() && (c.whole ? arrived_whole : !download->succeeded());
            wrong += right ? 0 : 1;
            EXPECT_TRUE(right) << (download->finished() ? download->error() : "never finished");
        }
    }
    trials::print_figures("network: downloads", {{"requests", requests},
                                                 {"faults", faults},
                                                 {"whole", whole},
                                                 {"failed", failed},
                                                 {"wrong results", wrong}});
}

// The database's REST interface on 127.0.0.1, with its faults, in front of the local realtime
// database, which takes the writes by the publisher's rules, for as long as the object lives.
class LocalDatabase {
public:
    LocalDatabase() {
        routes_.behind = rules_.base();
        devserver::add_database_routes(server_, routes_);
        const int port = server_.bind_to_any_port("127.0.0.1");
        base_ = "http://127.0.0.1:" + std::to_string(port) + routes_.prefix;
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    ~LocalDatabase() {
        *routes_.stopping = true;
        server_.stop();
        thread_.join();
    }
    const std::string& base() const { return base_; }
    devserver::DatabaseTree& faults() { return *routes_.tree; }
    nlohmann::json tree() const { return rules_.tree(); }

private:
    testing_support::RealtimeDatabase rules_;
    httplib::Server server_;
    devserver::DatabaseRoutes routes_;
    std::string base_;
    std::thread thread_;
};

TEST(NetworkTrial, EveryWithdrawalIsWrittenOnceWhateverAnswersAreLost) {
    LocalDatabase database;
    testing_support::HarnessOptions options;
    options.run.database_url = database.base();
    options.before_start = [](tt::Engine& engine) { engine.platform().set_network_override(1); };
    testing_support::GameHarness game(options);
    game.start();
    game.tap("StartChangeLang_eng");
    auto& handler = game.component<game::DatabaseHandler>("DatabaseHandler");
    handler.patience = 1s;
    handler.first_retry_seconds = 0.05;
    handler.longest_retry_seconds = 0.2;
    testing_support::session().wallet.settle(1.0e7f);
    testing_support::open_withdrawal_form(game);

    // A stalled answer takes seconds to be given up: only the long version has them.
    const std::vector<WriteFault> mix =
        trials::full_trials()
            ? std::vector{WriteFault::server_error, WriteFault::drop, WriteFault::stall}
            : std::vector{WriteFault::server_error, WriteFault::drop};
    std::mt19937 dice(16);
    const int withdrawals = trials::trial_count(6, 60);
    long long faults = 0;
    constexpr int most_stalls = 4;
    int stalls = 0;
    for (int i = 0; i < withdrawals; ++i) {
        // Up to three spoilt answers in a row before the database answers right.
        const int spoilt = static_cast<int>(dice() % 4);
        for (int f = 0; f < spoilt; ++f) {
            WriteFault fault = mix[dice() % mix.size()];
            // A stalled answer holds one of the server's threads until it stops; a few leave
            // it enough for the rest.
            if (fault == WriteFault::stall && ++stalls > most_stalls) {
                fault = WriteFault::drop;
            }
            database.faults().fail_next({fault});
        }
        faults += spoilt;
        game.component<tt::TextInput>("withdrawamount").text = "20";
        game.tap("WithDrawAmount");
        game.frames(1);  // the notice comes once the store has saved the coins as taken
        game.tap("CloseNotification");
        const auto give_up = std::chrono::steady_clock::now() + 60s;
        while (handler.waiting_withdrawals() > 0 && std::chrono::steady_clock::now() < give_up) {
            game.frames(1);
            std::this_thread::sleep_for(1ms);
        }
    }
    const nlohmann::json whole = database.tree();
    const nlohmann::json requests =
        whole.is_object() ? whole.value("UsersRequests", nlohmann::json{}) : nlohmann::json{};
    const long long written = requests.is_object() ? static_cast<long long>(requests.size()) : 0;
    const long long lost = std::max(0LL, withdrawals - written);
    const long long doubled = std::max(0LL, written - withdrawals);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(doubled, 0);
    EXPECT_EQ(handler.waiting_withdrawals(), 0);
    trials::print_figures("network: database writes", {{"withdrawals", withdrawals},
                                                       {"requests", database.faults().writes()},
                                                       {"faults", faults},
                                                       {"records written", written},
                                                       {"records lost", lost},
                                                       {"records doubled", doubled}});
}

}  // namespace
