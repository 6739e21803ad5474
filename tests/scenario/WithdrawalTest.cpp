// Withdrawals as the player makes them, against what the store and the database do: a request
// goes out only once its coins are saved as taken, for the amount typed, with the service the
// screen shows, and only to an address someone can pay.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/store/DataDirLock.hpp"
#include "tests/scenario/PayoutFixture.hpp"
#include "tests/support/FaultyVfs.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using payout_testing::PayoutGame;
using testing_support::FaultyVfs;
using testing_support::VfsCall;
using testing_support::VfsFile;

constexpr const char* cannot_save =
    "Your progress cannot be saved right now, so a withdrawal cannot be made.";
constexpr const char* minimum = "**** Withdraw amount should be Minimum 20$ ****";

// Counts by path alone, so other traffic to the database does not disturb the expected numbers.
int withdrawal_requests(const std::vector<tt::RestRequest>& requests) {
    int count = 0;
    for (const tt::RestRequest& request : requests) {
        count += request.url.find("/UsersRequests/") != std::string::npos ? 1 : 0;
    }
    return count;
}

// The ways a store may not save: another copy holds the folder, the folder cannot be written,
// the disk is full.
enum class Unsaved { second_copy, read_only_folder, full_disk };

struct UnsavedCase {
    const char* name;
    Unsaved way;
};

class UnsavedWithdrawal : public PayoutGame, public testing::WithParamInterface<UnsavedCase> {
protected:
    // Only builds the game on the temporary folder. Each test calls start() itself, and later runs
    // reuse the same options and so the same folder.
    void SetUp() override {
        options_.data_dir = folder.path();
        game = std::make_unique<testing_support::GameHarness>(options_);
    }
    // The game belongs to the base class, whose members outlive the ones declared here. Without
    // this reset the folder and the faulty disk would be destroyed while the store still used
    // them.
    ~UnsavedWithdrawal() override { game.reset(); }  // its store closes before the disk goes

    // Ends the run, as the process would end, and starts the next one on the same folder.
    void next_run() {
        // The old game must be gone before the new one is built: a plain assignment would
        // construct the second while the first still had the folder open.
        game.reset();
        game = std::make_unique<testing_support::GameHarness>(options_);
        start();
    }
    // A request counts only when it has both the withdrawal path and the address used by the form
    // in these tests.
    int requests_of_this_run() {
        int count = 0;
        for (const tt::RestRequest& request : database->requests()) {
            count += request.body.find("player@example.com") != std::string::npos &&
                     request.url.find("/UsersRequests/") != std::string::npos;
        }
        return count;
    }

    testing_support::TempDir folder;
    std::optional<tt::DataDirLock> other_copy;
    FaultyVfs disk;
};

TEST_P(UnsavedWithdrawal, TakesNoCoinsAndSendsNothing) {
    // The first run saves 30000 coins on a healthy store, so the balance read back later is a
    // known one, written before any fault was set.
    start();
    set_coins(30000.0f);
    game->frames(1);
    game.reset();
    // These two ways have to be in place before the next run opens its store, since they act on
    // taking the folder and on opening files. The full disk is set only after the start, so that
    // the store opens normally and just its later writes fail.
    if (GetParam().way == Unsaved::second_copy) {
        other_copy.emplace(
            tt::DataDirLock::acquire(folder.path(), testing_support::test_lock_file));
        ASSERT_EQ(other_copy->state(), tt::DataDirLock::State::held);
    } else if (GetParam().way == Unsaved::read_only_folder) {
        disk.fail({VfsCall::open, SQLITE_READONLY});
    }
    next_run();
    if (GetParam().way == Unsaved::full_disk) {
        disk.fail({VfsCall::write, SQLITE_FULL});
    }
    open_withdrawal_form();
    withdraw("20");
    EXPECT_EQ(game->text("withdrawErrorText"), cannot_save);
    EXPECT_FALSE(game->visible("NotificationScreen"));
    // The balance is checked in the wallet, in the store and on the screen, because a withdrawal
    // undone in only one of them would still mislead the player. The screen counts 1000 coins as a
    // dollar, so 30000 shows as 30.
    EXPECT_EQ(testing_support::session().wallet.shown(), 30000.0f);
    EXPECT_EQ(game->store().get_float("money"), 30000.0f);
    EXPECT_EQ(game->text("withdrawscreencash"), "30");
    EXPECT_EQ(kept_writes().find("withdrawAmountRequest"), std::string::npos);
    // Time passes after the refusal so that a request wrongly left waiting would have the chance
    // to go out and be counted.
    let_replies_arrive(5.0);
    EXPECT_EQ(requests_of_this_run(), 0);
}

INSTANTIATE_TEST_SUITE_P(Stores, UnsavedWithdrawal,
                         testing::Values(UnsavedCase{"second_copy", Unsaved::second_copy},
                                         UnsavedCase{"read_only_folder", Unsaved::read_only_folder},
                                         UnsavedCase{"full_disk", Unsaved::full_disk}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

// A copy that plays a snapshot of the folder finds the first copy's kept requests too.
class KeptWrites : public UnsavedWithdrawal {};

// The fixture inherits the parameter interface but runs under TEST_F, so no parameter is set here.
// SetUp and the helpers it shares with UnsavedWithdrawal must not call GetParam().
TEST_F(KeptWrites, GoOutOnlyFromTheCopyThatHoldsTheFolder) {
    start();
    game->store().set_string(
        "database_queue",
        R"([{"path":"/UsersRequests/-OhJvKe-abcdefghijkl.json","record":{"email":"a@b.c"},"coins":20000.0,"attempts":1}])");
    game->frames(1);
    game.reset();
    // The lock is taken between the runs, once the first game has let go of the folder, so the
    // next run finds it held and plays a snapshot.
    other_copy.emplace(tt::DataDirLock::acquire(folder.path(), testing_support::test_lock_file));
    next_run();
    let_replies_arrive(5.0);
    EXPECT_TRUE(database->requests().empty()) << "the copy playing a snapshot sends nothing";
    // The game ends before the lock is released, and only then does a new run start. That run gets
    // the folder itself, and the request still stored there goes out once.
    game.reset();
    other_copy.reset();
    next_run();
    let_replies_arrive();
    EXPECT_EQ(withdrawal_requests(database->requests()), 1) << "the copy holding it sends it";
}

TEST_F(PayoutGame, TheRequestGoesOutOnlyAfterTheFrameThatTookItsCoinsIsSaved) {
    set_coins(30000.0f);
    open_withdrawal_form();
    let_replies_arrive();
    // Stays at -1 until a commit holding the request is seen. If the request were never saved, the
    // final comparison with 0 would fail too, so the test proves both the saving and the order.
    int sent_before_saved = -1;
    game->store().watch_writes([&](const tt::Store::Values& changes, bool committed) {
        const auto queue = changes.find("database_queue");
        // Only a committed write proves the coins are saved, and only the first one matters: later
        // commits of the queue may come after the request has rightly gone out.
        if (committed && queue != changes.end() &&
            std::get<std::string>(queue->second).find("UsersRequests") != std::string::npos &&
            sent_before_saved < 0) {
            sent_before_saved = withdrawal_requests(database->requests());
        }
    });
    withdraw("20");
    let_replies_arrive();
    EXPECT_EQ(sent_before_saved, 0) << "nothing went out before the coins were saved as taken";
    EXPECT_EQ(withdrawal_requests(database->requests()), 1);
    EXPECT_EQ(game->text("notificationTitle"), "Alert");
    // Twenty dollars cost 20 x 1000 coins, which leaves 10000 of the 30000.
    EXPECT_EQ(game->store().get_float("money"), 10000.0f);
}

struct TypedCase {
    const char* name;
    const char* typed;
};

class TypedAmount : public PayoutGame, public testing::WithParamInterface<TypedCase> {};

TEST_P(TypedAmount, ThatIsNoWholeNumberOfDollarsTakesNothing) {
    // Enough coins for 3000 dollars, so even "1 000" read as 1000 or "20.5" read as 205 could be
    // paid. The refusal can then come only from the form of the text, not from a lack of coins.
    set_coins(3'000'000.0f);
    open_withdrawal_form();
    game->tap("withdrawamount");
    game->engine().type_text(GetParam().typed);
    game->tap("WithDrawAmount");
    game->frames(1);
    EXPECT_EQ(game->component<tt::TextInput>("withdrawamount").text, GetParam().typed)
        << "the field keeps what was typed";
    EXPECT_EQ(game->text("withdrawErrorText"), minimum);
    EXPECT_EQ(game->store().get_float("money"), 3'000'000.0f);
    EXPECT_EQ(kept_writes().find("UsersRequests"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Typed, TypedAmount,
                         testing::Values(TypedCase{"point", "20.5"}, TypedCase{"comma", "2,5"},
                                         TypedCase{"space", "1 000"}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(PayoutGame, TheScreenShowsTheStoredServiceAndTheRequestSendsIt) {
    set_coins(30000.0f);
    game->tap("OpenPayout");
    game->tap("OpenWithdraw");
    game->tap("SelectMethodofPayment_2");
    set_field("EnterEmail", "player@example.com");
    set_field("ReEnterEmail", "player@example.com");
    game->tap("SaveEmail");
    // The restart drops whatever the screen remembered, so the service shown and sent afterwards
    // has to come from the store.
    restart();
    game->tap("OpenPayout");
    game->tap("OpenWithdraw");
    EXPECT_TRUE(game->visible("payoneermethodImage"));
    EXPECT_FALSE(game->visible("SkrillmethodImage"));
    withdraw("20");
    let_replies_arrive();
    const auto requests = database->requests();
    ASSERT_EQ(withdrawal_requests(requests), 1);
    EXPECT_EQ(nlohmann::json::parse(requests.back().body)["paymentmethod"], "Payoneer");
}

TEST_F(PayoutGame, ARefusalShowsAtOnceOnTheOpenWithdrawalScreen) {
    set_coins(30000.0f);
    open_withdrawal_form();
    let_replies_arrive();
    // Set only after earlier replies have arrived, so that the 401 answers the withdrawal and not
    // a request made before it.
    database->reply_with({401});
    withdraw("20");
    // The coins are taken at once, before the database answers: 30 less 20 shows 10. The refusal
    // later gives them back, and the screen returns to 30 without being reopened.
    EXPECT_EQ(game->text("withdrawscreencash"), "10");
    // Closing the first notification means that the one found visible below is a new one, raised
    // by the refusal.
    game->tap("CloseNotification");
    let_replies_arrive();
    EXPECT_TRUE(game->visible("withdrawUIscreen"));
    EXPECT_TRUE(game->visible("NotificationScreen"));
    EXPECT_EQ(game->text("notificationTitle"), "Request not accepted");
    EXPECT_EQ(game->text("withdrawscreencash"), "30");
}

class UnpayableAddress : public PayoutGame, public testing::WithParamInterface<const char*> {};

TEST_P(UnpayableAddress, IsRefusedBeforeAnyCoinIsTaken) {
    set_coins(30000.0f);
    open_withdrawal_form(GetParam());
    withdraw("20");
    EXPECT_EQ(game->text("withdrawErrorText"), "Enter a valid e-mail address first");
    EXPECT_EQ(game->store().get_float("money"), 30000.0f);
    EXPECT_EQ(kept_writes().find("UsersRequests"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UnpayableAddress,
                         // Only spaces save an empty address.
                         testing::Values("playerexample.com", "@example.com", "player@", "@",
                                         "   "),
                         [](const auto& param_info) {
                             // GoogleTest allows only letters, digits and underscores in a test
                             // name, so every other character becomes an underscore. "player@"
                             // gives "address_player_", while "@" and the three spaces stay
                             // distinct by their number of underscores.
                             std::string name;
                             for (char c : std::string(param_info.param)) {
                                 // The cast matters because isalnum is undefined for negative
                                 // values, which a plain char may hold.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return "address_" + name;
                         });

TEST_F(PayoutGame, TheCoinCounterShowsALargeBalanceInFull) {
    // Below 2^24 (16777216) a float holds every whole number exactly, so all eight digits can be
    // expected. Formatting with six significant digits would give 1.23457e+07 instead.
    set_coins(12345678.0f);
    game->tap("OpenPayout");
    EXPECT_EQ(game->text("mycoins"), "12345678");
}

}  // namespace
