// Withdrawals and e-mail records written over the network: to the local realtime database, and
// through the development server's faults, which a real one can show, to the same database.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "game/payout/DatabaseHandler.hpp"
#include "tests/scenario/PayoutFixture.hpp"
#include "tests/support/LocalServer.hpp"
#include "tests/support/PayoutSteps.hpp"
#include "tests/support/RealtimeDatabase.hpp"

namespace {

using payout_testing::PayoutGame;
using testing_support::RealtimeDatabase;

// Compared as a whole, so a missing, extra or renamed member fails the test. The amount is a JSON
// string; the number 25 would not be equal to it.
const nlohmann::json request_for_25 = {
    {"email", "player@example.com"}, {"withdrawAmountRequest", "25"}, {"paymentmethod", "skrill"}};

// The game needs the database's address when the base class is built, which is before any member
// of this class exists. The public constructor therefore starts the database first and hands it on
// as an argument; the base reads its address, and only then is it moved into the member.
class WithTheRealDatabase : public PayoutGame {
protected:
    WithTheRealDatabase() : WithTheRealDatabase(std::make_unique<RealtimeDatabase>()) {}
    explicit WithTheRealDatabase(std::unique_ptr<RealtimeDatabase> peer)
        : PayoutGame(peer->base()), database_peer(std::move(peer)) {}

    std::unique_ptr<RealtimeDatabase> database_peer;
};

TEST_F(WithTheRealDatabase, AWithdrawalArrivesWithItsExactMembers) {
    set_coins(30000.0f);
    open_withdrawal_form();
    withdraw("25");
    ASSERT_TRUE(let_everything_be_sent()) << kept_writes();
    nlohmann::json tree = database_peer->tree();
    EXPECT_EQ(tree["UsersRegistered"]["100000"]["Email"],
              nlohmann::json({{"email", "player@example.com"}}));
    // The record's key is not known beforehand, so the test takes the only child and checks the
    // key's length and the value under it.
    ASSERT_EQ(tree["UsersRequests"].size(), 1u) << tree.dump();
    const auto first = tree["UsersRequests"].begin();
    EXPECT_EQ(first.key().size(), 20u) << first.key();
    EXPECT_EQ(first.value(), request_for_25);
    EXPECT_EQ(game->store().get_float("money"), 30000.0f - 24999.0f);
}

// The port is picked once and passed on, so that the address given to the game and the number kept
// for the test are the same. Nothing answers there until a test starts a database on it.
class WhileTheDatabaseIsDown : public PayoutGame {
protected:
    WhileTheDatabaseIsDown() : WhileTheDatabaseIsDown(testing_support::free_port()) {}
    explicit WhileTheDatabaseIsDown(int free)
        : PayoutGame("http://127.0.0.1:" + std::to_string(free)), port(free) {}
    int port;
};

TEST_F(WhileTheDatabaseIsDown, AWithdrawalArrivesOnceAfterItComesBack) {
    set_coins(30000.0f);
    open_withdrawal_form();
    withdraw("25");
    let_replies_arrive(20.0);  // several failed tries, the waits growing
    ASSERT_NE(kept_writes().find("UsersRequests"), std::string::npos);
    game->tap("CloseNotification");
    game->tap("CloseWithdraw");
    EXPECT_TRUE(game->visible("sending_t"));
    EXPECT_EQ(game->text("sending_t"), "Sending your request…");

    // Started on the very port the game has been trying, so the kept request goes through without
    // a restart or a new address.
    RealtimeDatabase peer(port);
    ASSERT_TRUE(let_everything_be_sent()) << kept_writes();
    nlohmann::json tree = peer.tree();
    ASSERT_EQ(tree["UsersRequests"].size(), 1u) << tree.dump();
    EXPECT_EQ(tree["UsersRequests"].begin().value(), request_for_25);
    EXPECT_EQ(game->store().get_float("money"), 30000.0f - 24999.0f);
    game->frames(1);
    EXPECT_FALSE(game->visible("sending_t")) << "nothing waits any more";
}

// A run killed for real (the process gets SIGKILL, nothing is closed) just after the coins were
// taken and the request kept: the next start sends it.
TEST(KilledGame, SendsTheKeptRequestAtTheNextStart) {
    testing_support::HarnessOptions options;
    options.before_start = [](tt::Engine& engine) { engine.platform().set_network_override(1); };
    // Built before the fork, so parent and child use the same store. The child's memory is lost
    // with it; only what it had saved can reach the parent's start below.
    testing_support::GameHarness game(options);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Nothing listens here, so the request stays kept.
        game.run_config().database_url =
            "http://127.0.0.1:" + std::to_string(testing_support::free_port());
        game.start();
        game.tap("StartChangeLang_eng");
        testing_support::session().wallet.settle(30000.0f);
        testing_support::open_withdrawal_form(game);
        game.component<tt::TextInput>("withdrawamount").text = "25";
        game.tap("WithDrawAmount");
        // SIGKILL runs no destructors and flushes nothing, so the coins and the request must
        // already have been saved by the tap above.
        raise(SIGKILL);
        // Reached only if the signal did not end the process. It keeps the child from running on
        // into the parent's half of the test, and the parent then fails on the exit status.
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

    RealtimeDatabase peer;
    game.run_config().database_url = peer.base();
    game.start();
    EXPECT_EQ(game.store().get_float("money"), 30000.0f - 24999.0f) << "the coins stayed taken";
    // Replies come over a real connection, so the limit is measured in real time while frames are
    // run. The queue is empty when its text is "[]"; after a minute the loop gives up and the
    // checks below report what arrived.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (game.store().get_string("database_queue") != "[]" &&
           std::chrono::steady_clock::now() < give_up) {
        game.frames(1);
    }
    nlohmann::json tree = peer.tree();
    ASSERT_EQ(tree["UsersRequests"].size(), 1u) << tree.dump();
    EXPECT_EQ(tree["UsersRequests"].begin().value(), request_for_25);
    EXPECT_EQ(tree["UsersRegistered"]["100000"]["Email"]["email"], "player@example.com");
}

struct FaultCase {
    const char* name;
    devserver::WriteFault fault;
    int writes;   // the e-mail's, then the request's tries
    int records;  // withdrawal records the database holds in the end
};

// The game writes through the development server's faults to the local realtime database, which
// takes what gets through by the publisher's rules.
class FaultyDatabase : public PayoutGame, public testing::WithParamInterface<FaultCase> {
protected:
    // The database and the fault server in front of it, bundled so both can run before the base
    // class needs an address. Members are destroyed in reverse order, so the front server goes
    // before the database it forwards to.
    struct Servers {
        std::unique_ptr<RealtimeDatabase> peer = std::make_unique<RealtimeDatabase>();
        devserver::DatabaseRoutes routes;
        std::unique_ptr<testing_support::LocalServer> faults;
    };
    FaultyDatabase() : FaultyDatabase(start()) {}
    explicit FaultyDatabase(Servers started)
        : PayoutGame(started.faults->base() + "/db"), servers(std::move(started)) {}

    // The database is already running when Servers is created; its address must be in the routes
    // before the fault server is built from them.
    static Servers start() {
        Servers servers;
        servers.routes.behind = servers.peer->base();
        servers.faults = std::make_unique<testing_support::LocalServer>(servers.routes);
        return servers;
    }

    Servers servers;
    // Bound through the member above, so it has to stay declared after it.
    devserver::DatabaseTree& faults = *servers.routes.tree;
};

TEST_P(FaultyDatabase, NeverLosesNorDoublesARequestAndTheCoinsAgree) {
    const FaultCase& c = GetParam();
    // A stalled reply is given up after one second, which keeps that case short.
    game->component<game::DatabaseHandler>("DatabaseHandler").patience = std::chrono::seconds(1);
    set_coins(30000.0f);
    open_withdrawal_form();
    // The e-mail's write must be through before the fault is set, or the fault would hit it
    // instead of the request. It still counts as the first write.
    ASSERT_TRUE(let_everything_be_sent());
    faults.fail_next({c.fault});
    withdraw("20");
    ASSERT_TRUE(let_everything_be_sent()) << kept_writes();
    EXPECT_EQ(faults.writes(), c.writes);
    nlohmann::json tree = servers.peer->tree();
    // If nothing was recorded the member is missing and reads as null, whose size is 0, as the
    // refused case expects.
    const nlohmann::json requests = tree["UsersRequests"];
    EXPECT_EQ(static_cast<int>(requests.size()), c.records) << requests.dump();
    EXPECT_EQ(game->store().get_float("money"), 30000.0f - 20000.0f * static_cast<float>(c.records))
        << "coins are taken for every record and for nothing else";
    EXPECT_EQ(testing_support::session().wallet.shown(), game->store().get_float("money"));
}

// One write is the e-mail's. A request that fails once and is tried again makes 3 in all; a
// refused one is not repeated, which makes 2. After a drop or a stall the record is already in the
// database, so the second try must not add another: one record, 30000 - 20000 = 10000 coins left.
// A refusal leaves no record and all 30000.
INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyDatabase,
    testing::Values(FaultCase{"server_error_then_written", devserver::WriteFault::server_error, 3,
                              1},
                    FaultCase{"dropped_after_the_write", devserver::WriteFault::drop, 3, 1},
                    FaultCase{"stalled_after_the_write", devserver::WriteFault::stall, 3, 1},
                    FaultCase{"refused", devserver::WriteFault::refuse, 2, 0}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// What the rules deny comes back through the faults as the database says it.
TEST(FaultsInFrontOfTheRules, PassTheDatabasesRefusalOn) {
    RealtimeDatabase peer;
    devserver::DatabaseRoutes routes;
    routes.behind = peer.base();
    testing_support::LocalServer stand_in(routes);
    httplib::Client client(stand_in.base());
    const auto reply = client.Put("/db/Other.json", R"({"a": 1})", "application/json");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 401);
    EXPECT_NE(reply->body.find("Permission denied"), std::string::npos) << reply->body;
    EXPECT_TRUE(peer.tree().is_null()) << peer.tree().dump();
    // The denied write is counted too, although the database stays empty.
    EXPECT_EQ(routes.tree->writes(), 1);
}

}  // namespace
