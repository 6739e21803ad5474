// The payout screen and the withdrawal screen played headless, with a fake database behind the
// REST client.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/Button.hpp"
#include "game/ads/admanager.hpp"
#include "tests/scenario/PayoutFixture.hpp"

namespace {

using payout_testing::PayoutGame;

// Turns a sent body back into JSON so that a test can check one field by name. A body that isn't
// JSON throws here, which fails the test that asked.
nlohmann::json record_of(const tt::RestRequest& request) {
    return nlohmann::json::parse(request.body);
}

// One star count and whether each claim button can be pressed at it. `name` becomes part of the
// generated test's name, so it has to be unique in the list and hold only letters, digits and
// underscores.
struct MilestoneCase {
    const char* name;
    float stars;
    bool first_usable;
    bool second_usable;
};

class Milestones : public PayoutGame, public testing::WithParamInterface<MilestoneCase> {};

// The stars are stored before OpenPayout is tapped, so the buttons are read on a screen that came
// up with that count.
TEST_P(Milestones, UnlockOnlyAboveTheirThresholds) {
    game->store().set_float("stars", GetParam().stars);
    game->tap("OpenPayout");
    EXPECT_EQ(game->component<tt::Button>("ClaimLevel5Reward").interactable,
              GetParam().first_usable);
    EXPECT_EQ(game->component<tt::Button>("ClaimLevel10Reward").interactable,
              GetParam().second_usable);
}

// Each threshold is tried from both sides: 30 leaves the first reward locked and 31 opens it, 60
// leaves the second locked and 61 opens it. A comparison that let the threshold itself through
// would fail at 30 or 60.
INSTANTIATE_TEST_SUITE_P(Stars, Milestones,
                         testing::Values(MilestoneCase{"none", 0.0f, false, false},
                                         MilestoneCase{"thirty", 30.0f, false, false},
                                         MilestoneCase{"thirty_one", 31.0f, true, false},
                                         MilestoneCase{"sixty", 60.0f, true, false},
                                         MilestoneCase{"sixty_one", 61.0f, true, true}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

// The game begins with 300 coins and this reward adds 50. The store, the wallet's shown value and
// the label must all agree on 350, and the dollar label divides by 1000: 350 coins read as 0.35.
TEST_F(PayoutGame, AMilestoneRewardPaysOnceAndStaysClaimed) {
    game->store().set_float("stars", 31.0f);
    game->tap("OpenPayout");
    EXPECT_EQ(game->text("mycoins"), "300");
    game->tap("ClaimLevel5Reward");
    EXPECT_EQ(game->store().get_float("money"), 350.0f);
    EXPECT_EQ(testing_support::session().wallet.shown(), 350.0f);
    EXPECT_EQ(game->text("mycoins"), "350");
    EXPECT_EQ(game->text("mydollarcash"), "0.35");

    game->tap("ClosePayout");
    // The same store is used after the restart, so a claim remembered only in memory would show
    // the claim button again here.
    restart();
    game->tap("OpenPayout");
    EXPECT_FALSE(game->visible("Level5RewardClaim")) << "claimed for good";
    EXPECT_TRUE(game->visible("Level5RewardClaimed"));
    EXPECT_EQ(game->store().get_float("money"), 350.0f);
}

TEST_F(PayoutGame, AWatchedVideoPaysSixCoinsEachTime) {
    game->tap("OpenPayout");
    for (int i = 0; i < 2; ++i) {
        game->tap("RewardWithVideoAd");
        ASSERT_NE(game::admanager::instance, nullptr);
        // The test reports the video as finished itself. Two rounds of six coins on top of the
        // first 300 give the 312 checked below; a reward paid only once would stop at 306.
        game::admanager::instance->completeAction();
        game->frames(1);
    }
    EXPECT_EQ(game->store().get_float("money"), 312.0f);
    EXPECT_EQ(game->text("mycoins"), "312");
}

TEST_F(PayoutGame, ThePlayerIdIsMadeOnceFromTheClock) {
    // The harness's clock stands at 10:00:00 sharp, so the id has no fraction.
    EXPECT_EQ(game->store().get_string("myid"), "100000");
    EXPECT_EQ(game->store().get_int("idSet"), 1);
    // Time passes before the restart so that an id made afresh from the clock at the second start
    // would not come out as the first one did.
    game->wait(2.0);
    restart();
    EXPECT_EQ(game->store().get_string("myid"), "100000");
}

// One typed amount with the balance before and after it. For a refused amount `coins_after` equals
// `coins`, since a refusal must leave the balance alone.
struct WithdrawalCase {
    const char* name;
    float coins;
    const char* amount;
    const char* error;  // on the withdrawal form; empty when the request goes out
    float coins_after;
};

class Withdrawals : public PayoutGame, public testing::WithParamInterface<WithdrawalCase> {};

constexpr const char* minimum = "**** Withdraw amount should be Minimum 20$ ****";
constexpr const char* short_of = "*** You don't have enough balance to withdraw ***";

// Runs accepted and refused amounts through the same checks; an empty `error` is what marks a row
// as accepted. The balances can be compared exactly because whole numbers of this size fit a float
// without rounding.
TEST_P(Withdrawals, CheckTheAmountAndTakeTheCoins) {
    const WithdrawalCase& c = GetParam();
    set_coins(c.coins);
    open_withdrawal_form();
    withdraw(c.amount);
    EXPECT_EQ(game->text("withdrawErrorText"), c.error);
    EXPECT_EQ(game->store().get_float("money"), c.coins_after);
    EXPECT_EQ(testing_support::session().wallet.shown(), c.coins_after);
    const bool sent = std::string(c.error).empty();
    EXPECT_EQ(game->visible("NotificationScreen"), sent);
    // Looks for the request's own path instead of an empty queue, because saving the address
    // queues a write too. It has to be read before replies are waited for, as a confirmed write
    // leaves the queue.
    EXPECT_EQ(kept_writes().find("UsersRequests") != std::string::npos, sent);
    if (sent) {
        EXPECT_EQ(game->text("notificationTitle"), "Alert");
        EXPECT_EQ(game->text("NotificationBody"),
                  "You Will Receive Your Payment in 4 Working Days!");
    }
}

// A dollar is 1000 coins. Asking for 20 needs more than 20000 coins and takes exactly 20000, so
// 20001 leaves 1. The larger amounts take one coin less than their full price: 25 takes 24999, and
// 100 goes through with exactly 100000 and leaves 1. The rows refused with `minimum` hold 100000
// coins, so the balance can't be the reason. 4294967316 is 2^32 + 20 and would pass as 20 if it
// were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Amounts, Withdrawals,
    testing::Values(WithdrawalCase{"one_dollar_of_cash", 1000.0f, "20", short_of, 1000.0f},
                    WithdrawalCase{"cash_equal_to_amount", 20000.0f, "20", short_of, 20000.0f},
                    WithdrawalCase{"twenty", 20001.0f, "20", "", 1.0f},
                    WithdrawalCase{"twenty_one", 30000.0f, "21", "", 30000.0f - 20999.0f},
                    WithdrawalCase{"twenty_five", 30000.0f, "25", "", 30000.0f - 24999.0f},
                    WithdrawalCase{"hundred", 100000.0f, "100", "", 1.0f},
                    WithdrawalCase{"spaces_and_sign", 30000.0f, " +25 ", "", 30000.0f - 24999.0f},
                    WithdrawalCase{"nineteen", 100000.0f, "19", minimum, 100000.0f},
                    WithdrawalCase{"not_a_number", 100000.0f, "abc", minimum, 100000.0f},
                    WithdrawalCase{"fraction", 100000.0f, "20.5", minimum, 100000.0f},
                    WithdrawalCase{"negative", 100000.0f, "-25", minimum, 100000.0f},
                    WithdrawalCase{"beyond_32_bits", 100000.0f, "4294967316", minimum, 100000.0f},
                    WithdrawalCase{"empty", 100000.0f, "", minimum, 100000.0f}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(PayoutGame, NoNetworkTakesNothing) {
    set_coins(50000.0f);
    open_withdrawal_form();
    // The network goes down only after the form is open and the address saved, so the withdrawal
    // itself is the step that meets the missing connection.
    game->engine().platform().set_network_override(0);
    withdraw("20");
    EXPECT_EQ(game->text("notificationTitle"), "NO INTERNET");
    EXPECT_EQ(game->text("NotificationBody"), "Please Check Your Internet and Try Again!");
    EXPECT_EQ(game->store().get_float("money"), 50000.0f);
    EXPECT_EQ(kept_writes().find("UsersRequests"), std::string::npos);
}

// What is typed into the two address fields, the message expected, and the address expected in the
// store when there is no message.
struct EmailCase {
    const char* name;
    const char* first;
    const char* second;
    const char* error;  // empty: saved
    const char* saved;
};

class EmailForm : public PayoutGame, public testing::WithParamInterface<EmailCase> {};

// Follows a pair of entries to one of two ends: a message with `emailadded` still 0, or the
// withdrawal screen with the address both stored and shown.
TEST_P(EmailForm, ChecksAndTrimsTheAddress) {
    const EmailCase& c = GetParam();
    game->tap("OpenPayout");
    game->tap("OpenWithdraw");
    game->tap("SelectMethodofPayment_2");
    set_field("EnterEmail", c.first);
    set_field("ReEnterEmail", c.second);
    game->tap("SaveEmail");
    EXPECT_EQ(game->text("EmailEnterError"), c.error);
    const bool saved = std::string(c.error).empty();
    EXPECT_EQ(game->store().get_int("emailadded"), saved ? 1 : 0);
    EXPECT_EQ(game->visible("withdrawUIscreen"), saved);
    if (saved) {
        EXPECT_EQ(game->store().get_string("email"), c.saved);
        EXPECT_EQ(game->text("AccountEmailinWithdraw"), c.saved);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EmailForm,
    testing::Values(
        EmailCase{"plain", "a@b.com", "a@b.com", "", "a@b.com"},
        EmailCase{"empty", "", "", "****Email can not be Empty*****", ""},
        EmailCase{"mismatch", "a@b.com", "a@b.org", "****Email Doesn't Match*****", ""},
        EmailCase{"case_counts", "a@b.com", "A@b.com", "****Email Doesn't Match*****", ""},
        EmailCase{"spaces_count_when_comparing", " a@b.com", "a@b.com",
                  "****Email Doesn't Match*****", ""},
        EmailCase{"surrounding_spaces_trimmed", "  a@b.com ", "  a@b.com ", "", "a@b.com"},
        EmailCase{"only_spaces_save_empty", "   ", "   ", "", ""}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST_F(PayoutGame, TypedAddressesPassTheEmailFilter) {
    game->tap("OpenPayout");
    game->tap("OpenWithdraw");
    game->tap("SelectMethodofPayment_1");
    game->tap("EnterEmail");
    // Goes through the engine's typing into the tapped field, unlike set_field, which assigns the
    // text directly and so bypasses the filter. The space, `<` and `>` are dropped and the rest is
    // kept in order.
    game->engine().type_text("pla yer@exa<m>ple.com");
    EXPECT_EQ(game->component<tt::TextInput>("EnterEmail").text, "player@example.com");
}

TEST_F(PayoutGame, ChoosingAServiceAgainAsksForTheAddressAgain) {
    open_withdrawal_form("old@example.com");
    game->tap("ChangeMethod");
    EXPECT_TRUE(game->visible("SelectMethod"));
    game->tap("SelectMethodofPayment_2");
    EXPECT_TRUE(game->visible("emailSetupscreen"));
    EXPECT_FALSE(game->visible("withdrawUIscreen"));
    EXPECT_TRUE(game->visible("payoneermethodImage"));
    EXPECT_FALSE(game->visible("SkrillmethodImage"));
    // Choosing another service doesn't clear the stored address; the old one stays until SaveEmail
    // replaces it.
    EXPECT_EQ(game->store().get_string("email"), "old@example.com");
    set_field("EnterEmail", "new@example.com");
    set_field("ReEnterEmail", "new@example.com");
    game->tap("SaveEmail");
    EXPECT_EQ(game->text("AccountEmailinWithdraw"), "new@example.com");
}

TEST_F(PayoutGame, AWithdrawalIsKeptInTheFrameItsCoinsAreTaken) {
    set_coins(30000.0f);
    open_withdrawal_form();
    // Lets the address write finish first. Otherwise it could use up the status scripted below,
    // and the queue would hold more than the single entry expected.
    let_replies_arrive();
    database->reply_with({0});  // the write will fail, so it must stay kept
    withdraw("25");
    // The tap's frame has ended: both changes are in the store file's same transaction.
    EXPECT_EQ(game->store().get_float("money"), 30000.0f - 24999.0f);
    // The ordered type keeps the fields as they were written, so the dump below also checks their
    // order; the plain json type would sort them by name.
    const auto kept = nlohmann::ordered_json::parse(kept_writes());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0]["coins"], 24999.0f);
    EXPECT_EQ(
        kept[0]["record"].dump(),
        R"({"email":"player@example.com","withdrawAmountRequest":"25","paymentmethod":"skrill"})");
    const std::string path = kept[0]["path"];
    // A search from the end that may begin only at position 0 matches nothing but a prefix. The
    // path is then the 15 characters of that prefix, a 20-character key and the 5 of `.json`, 40
    // in all.
    EXPECT_EQ(path.rfind("/UsersRequests/", 0), 0u);
    EXPECT_EQ(path.size(), std::string("/UsersRequests/").size() + 20 + 5) << path;
}

TEST_F(PayoutGame, AFailedWriteIsSentAgainAfterGrowingWaitsUnderTheSameKey) {
    set_coins(30000.0f);
    open_withdrawal_form();
    let_replies_arrive();
    // Scripted after the address write has had its 200, so the three statuses go to the
    // withdrawal's first three tries and the fourth gets the default 200. A server error, a lost
    // connection and a 429 all lead to another try.
    database->reply_with({500, 0, 429});
    withdraw("20");
    let_replies_arrive();      // 500
    let_replies_arrive(1.05);  // after 1 s: no answer
    let_replies_arrive(2.05);  // after 2 s more: 429
    // One address write and three tries of the withdrawal. The waits double from 1 to 2 to 4
    // seconds, and the extra 0.05 in each call carries the clock just past the end of a wait.
    EXPECT_EQ(database->requests().size(), 4u) << "nothing before its wait is over";
    let_replies_arrive(4.05);  // after 4 s more: written
    const auto requests = database->requests();
    ASSERT_EQ(requests.size(), 5u);
    // Entry 0 is the address and entry 1 the first try, so the retries begin at 2. With one key
    // for every try, a write that arrived though its reply was lost is overwritten instead of
    // becoming a second request.
    for (std::size_t i = 2; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].url, requests[1].url) << "the same key every time";
        EXPECT_EQ(requests[i].method, tt::RestMethod::Put);
    }
    EXPECT_EQ(kept_writes(), "[]");
    EXPECT_EQ(game->store().get_float("money"), 10000.0f) << "the coins stay taken";
}

// Unlike the statuses that are retried, 401 is final: the kept write is dropped and its 20000
// coins go back, both to the store and to the shown balance. The player hears of it when the
// payout screen next opens.
TEST_F(PayoutGame, ARefusedRequestGivesItsCoinsBackAndTheNextOpeningSaysSo) {
    set_coins(30000.0f);
    open_withdrawal_form();
    let_replies_arrive();
    database->reply_with({0, 401});  // refused at the second try, with the screen closed
    withdraw("20");
    game->tap("CloseNotification");
    game->tap("CloseWithdraw");
    game->tap("ClosePayout");
    let_replies_arrive(1.05);
    EXPECT_EQ(game->store().get_float("money"), 30000.0f);
    EXPECT_EQ(testing_support::session().wallet.shown(), 30000.0f);
    EXPECT_EQ(kept_writes(), "[]");
    // Two minutes are far longer than the waits between tries. The count stays at the address
    // write plus two tries of the withdrawal.
    let_replies_arrive(120.0);
    EXPECT_EQ(database->requests().size(), 3u) << "a refusal is not tried again";

    game->tap("OpenPayout");
    EXPECT_TRUE(game->visible("NotificationScreen"));
    EXPECT_EQ(game->text("notificationTitle"), "Request not accepted");
    EXPECT_EQ(game->text("NotificationBody"),
              "Your withdrawal request was not accepted. 20000 coins are back in your balance.");
    game->tap("CloseNotification");
    game->tap("ClosePayout");
    game->tap("OpenPayout");
    EXPECT_FALSE(game->visible("NotificationScreen")) << "told once";
}

TEST_F(PayoutGame, AKeptRequestIsSentAtTheNextStart) {
    set_coins(30000.0f);
    open_withdrawal_form();
    let_replies_arrive();
    database->reply_with({503});
    withdraw("20");
    let_replies_arrive();
    ASSERT_EQ(database->requests().size(), 2u);
    // No game time is waited out after this restart, so the third request shows that a start sends
    // a kept write without sitting through the usual wait. Its key is unchanged, and the coins are
    // not taken a second time.
    restart();
    let_replies_arrive();
    const auto requests = database->requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[2].url, requests[1].url);
    EXPECT_EQ(kept_writes(), "[]");
    EXPECT_EQ(game->store().get_float("money"), 10000.0f);
}

TEST_F(PayoutGame, AnUnreadableKeptWriteIsDroppedAndTheRestStillGoOut) {
    // Only the first of the four entries can be used: the second has no path, the third has text
    // for its coins and the fourth is a bare number. Each bad entry is dropped by itself, and the
    // two attempts already counted don't hold the good one back.
    game->store().set_string(
        "database_queue",
        R"([{"path":"/UsersRequests/-OhJvKe-abcdefghijkl.json","record":{"email":"a@b.c"},"coins":20000.0,"attempts":2},)"
        R"({"record":"no path"},{"path":"/x.json","record":{},"coins":"many","attempts":0},7])");
    restart();
    let_replies_arrive();
    const auto requests = database->requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].url, "http://127.0.0.1:8765/db/UsersRequests/-OhJvKe-abcdefghijkl.json");
    EXPECT_EQ(kept_writes(), "[]");

    game->store().set_string("database_queue", "not a list");
    restart();
    EXPECT_EQ(kept_writes(), "not a list") << "kept as it was until a new write replaces it";
}

// The first address fails and waits a second for its next try, and the new one is saved within
// that time. Had both stayed in the queue there would be a third request, and the old address
// could land last.
TEST_F(PayoutGame, ANewerAddressReplacesAnOlderOneStillWaiting) {
    database->reply_with({0});
    open_withdrawal_form("old@example.com");
    let_replies_arrive();  // the old address failed and waits
    game->tap("ChangeMethod");
    game->tap("SelectMethodofPayment_1");
    set_field("EnterEmail", "new@example.com");
    set_field("ReEnterEmail", "new@example.com");
    game->tap("SaveEmail");
    let_replies_arrive(1.05);
    let_replies_arrive();
    const auto requests = database->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(record_of(requests.back())["email"], "new@example.com");
    EXPECT_EQ(requests.back().url, "http://127.0.0.1:8765/db/UsersRegistered/100000/Email/.json");
    EXPECT_EQ(kept_writes(), "[]");
}

// With an address already saved, opening the withdrawal screen sends it again to the same place,
// so the second request repeats the first one's URL.
TEST_F(PayoutGame, EachOpeningWhenReadyWritesTheAddressAgain) {
    open_withdrawal_form();
    let_replies_arrive();
    game->tap("CloseWithdraw");
    game->tap("OpenWithdraw");
    let_replies_arrive();
    const auto requests = database->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].url, requests[1].url);
    EXPECT_EQ(requests[1].body, R"({"email":"player@example.com"})");
}

TEST_F(PayoutGame, TheAddressNeverReachesTheLog) {
    // Collects every message from before the address is first typed. The search below is for a
    // fragment of the address, so a shortened form of it would be caught as well.
    std::vector<std::string> lines;
    game->engine().log().add_receiver([&lines](const std::string& message, const std::string&,
                                               tt::LogType) { lines.push_back(message); });
    set_coins(90000.0f);
    database->reply_with({0, 500, 200, 401});
    open_withdrawal_form("secret.player@example.com");
    let_replies_arrive();
    let_replies_arrive(1.05);
    withdraw("20");
    let_replies_arrive();
    let_replies_arrive();
    // Without this the loop would pass on an empty log and prove nothing.
    ASSERT_GE(lines.size(), 4u) << "the failures, the writes and the refusal are logged";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

// The language is switched on the menu before the screens open. An amount of 19 is refused, which
// brings up a message made at run time besides the fixed labels.
TEST_F(PayoutGame, TheScreensSpeakRussian) {
    game->tap("but_lang");
    set_coins(30000.0f);
    open_withdrawal_form();
    withdraw("19");
    EXPECT_EQ(game->text("withdrawErrorText"), "**** Минимальная сумма вывода 20$ ****");
    EXPECT_EQ(game->text("WithDrawAmount_t"), "Вывести");
    EXPECT_EQ(game->text("withdrawScreen_title"), "Вывод");
}

}  // namespace
