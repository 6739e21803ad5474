#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/Rest.hpp"
#include "engine/ui/TextInput.hpp"
#include "tests/support/GameHarness.hpp"

namespace payout_testing {

// Stands in for the network: records every request and answers with the statuses it is given,
// in order, then 200. Status 0 is a connection that failed.
class FakeDatabase {
public:
    tt::RestReply answer(const tt::RestRequest& request) {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        if (replies_.empty()) {
            return {200, request.body, {}};
        }
        const int status = replies_.front();
        replies_.pop_front();
        return status == 0 ? tt::RestReply{0, {}, "Couldn't connect to server"}
                           : tt::RestReply{status, R"({"error":"Permission denied"})", {}};
    }
    void reply_with(std::initializer_list<int> statuses) {
        std::lock_guard lock(mutex_);
        replies_.insert(replies_.end(), statuses);
    }
    std::vector<tt::RestRequest> requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    std::mutex mutex_;
    std::vector<tt::RestRequest> requests_;
    std::deque<int> replies_;
};

// The game on the menu, in English, with the network reported up, writing to a fake database
// in place of the network, or over the network to `url`.
class PayoutGame : public testing::Test {
protected:
    explicit PayoutGame(std::string url = {}) {
        const bool over_network = !url.empty();
        if (over_network) {
            options_.run.database_url = std::move(url);
        }
        options_.before_start = [this, over_network](tt::Engine& engine) {
            engine.platform().set_network_override(1);
            if (!over_network) {
                engine.rest().set_transport(
                    [fake = database](const tt::RestRequest& r) { return fake->answer(r); });
            }
        };
        game = std::make_unique<testing_support::GameHarness>(options_);
    }
    void SetUp() override { start(); }

    void start() {
        game->start();
        if (game->visible("StartChangeLang_eng")) {
            game->tap("StartChangeLang_eng");
        }
    }
    // Ends the run and starts the game again on the same store.
    void restart() { start(); }

    void set_coins(float coins) { testing_support::session().wallet.settle(coins); }
    void set_field(const std::string& name, const std::string& text) {
        game->component<tt::TextInput>(name).text = text;
    }
    // From the menu to the withdrawal form, with Skrill chosen and the address saved.
    void open_withdrawal_form(const std::string& email = "player@example.com") {
        game->tap("OpenPayout");
        game->tap("OpenWithdraw");
        game->tap("SelectMethodofPayment_1");
        set_field("EnterEmail", email);
        set_field("ReEnterEmail", email);
        game->tap("SaveEmail");
    }
    // Types the amount and presses the button; the frame after the tap's, the store has
    // saved the coins as taken (or not) and the player is told.
    void withdraw(const std::string& amount) {
        set_field("withdrawamount", amount);
        game->tap("WithDrawAmount");
        game->frames(1);
    }
    // Runs frames until every write sent has had its reply handled (at most a minute of real
    // time, so that a loaded machine never fails it).
    void let_replies_arrive(double game_seconds = 0.0) {
        game->wait(game_seconds);
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (game->engine().rest().pending() > 0 && std::chrono::steady_clock::now() < give_up) {
            game->frames(1);
        }
        game->frames(1);
    }
    std::string kept_writes() { return game->store().get_string("database_queue"); }
    // Runs frames until every kept write is confirmed (at most a minute of real time); false
    // when some are still kept then.
    bool let_everything_be_sent() {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        const auto waiting = [this] { return kept_writes() != "[]" && !kept_writes().empty(); };
        while (waiting() && std::chrono::steady_clock::now() < give_up) {
            game->frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !waiting();
    }

    std::shared_ptr<FakeDatabase> database = std::make_shared<FakeDatabase>();
    testing_support::HarnessOptions options_;
    std::unique_ptr<testing_support::GameHarness> game;
};

}  // namespace payout_testing
