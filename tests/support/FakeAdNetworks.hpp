/*
 * Lets tests play the part of two ad networks and a consent SDK without any real ads. Calls from
 * the game only store their callbacks or listeners and count or record what was asked; nothing is
 * answered inside the call. The test then answers by hand, through helpers such as answer_load and
 * tell or by calling a stored callback itself. An ad handed out by the first network is shared
 * with the test, which can go on to finish or close it.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/ConsentSdk.hpp"
#include "engine/ads/FirstAdNetwork.hpp"
#include "engine/ads/SecondAdNetwork.hpp"

namespace testing_support {

// Scripted stand-ins for the ad SDKs: each records what it was asked and answers only when the
// test says so, as an SDK would in some later frame.

class FakeRewardedAd : public tt::RewardedAd {
public:
    bool ready = true;
    int shows = 0;
    bool destroyed = false;
    std::function<void(const tt::AdReward&)> pending_reward;

    bool can_show() const override { return ready && !destroyed; }
    // An ad can be shown once: showing clears ready, so can_show() is false from then on unless
    // the test sets it again.
    void show(std::function<void(const tt::AdReward&)> on_reward) override {
        ++shows;
        ready = false;
        pending_reward = std::move(on_reward);
    }
    void destroy() override { destroyed = true; }
    std::string response_info() const override { return "fake ad"; }

    // The player watched it through, then it closed.
    void earn_and_close() {
        // The reward comes before the closing, and only if the ad was shown; otherwise there is no
        // callback and the ad just closes.
        if (pending_reward) {
            pending_reward(tt::AdReward{"coins", 1});
        }
        close();
    }
    void close() {
        if (on_full_screen_closed) {
            on_full_screen_closed();
        }
    }
};

class FakeFirstNetwork : public tt::FirstAdNetwork {
public:
    std::vector<std::function<void()>> initializations;
    std::vector<LoadDone> loads;

    void initialize(std::function<void()> on_complete) override {
        initializations.push_back(std::move(on_complete));
    }
    void load_rewarded(const std::string&, const tt::AdRequest&, LoadDone done) override {
        loads.push_back(std::move(done));
    }
    // Answers the oldest open load with a new ad (returned) or with an error.
    std::shared_ptr<FakeRewardedAd> answer_load() {
        auto ad = std::make_shared<FakeRewardedAd>();
        take_load()(ad, std::nullopt);
        return ad;
    }
    void fail_load() { take_load()(nullptr, tt::AdError{3, "No fill."}); }

private:
    // Needs at least one open load. The callback leaves the list before it is called, so a
    // callback that asks for another load at once can append to the list without disturbing this
    // one.
    LoadDone take_load() {
        LoadDone done = std::move(loads.front());
        loads.erase(loads.begin());
        return done;
    }
};

class FakeSecondNetwork : public tt::SecondAdNetwork {
public:
    // Holds the listener of the latest call, whichever of initialize, load or show that was;
    // tell() reaches only this one.
    Listener listener;
    std::vector<std::string> initialized_with;
    int loads = 0;
    std::vector<std::string> shows;

    void initialize(const std::string& game_id, bool, Listener heard_by) override {
        initialized_with.push_back(game_id);
        listener = std::move(heard_by);
    }
    void load(const std::string&, Listener heard_by) override {
        ++loads;
        listener = std::move(heard_by);
    }
    void show(const std::string& placement, Listener heard_by) override {
        shows.push_back(placement);
        listener = std::move(heard_by);
    }
    // Tells the listener, if it is still there.
    void tell(const std::function<void(tt::SecondAdNetworkListener&)>& news) const {
        // The listener is not owned here. Locking keeps it alive while it hears the news, and news
        // for one already gone is dropped.
        if (auto alive = listener.lock()) {
            news(*alive);
        }
    }
};

class FakeConsentSdk : public tt::ConsentSdk {
public:
    // Ads may not be requested until a test allows it, while a form is available from the start.
    bool can_request = false;
    bool form_available = true;
    std::vector<std::function<void(std::optional<tt::ConsentError>)>> forms;
    int updates = 0;
    std::function<void()> update_success;
    std::function<void(const tt::ConsentError&)> update_failure;

    bool can_request_ads() const override { return can_request; }
    bool is_consent_form_available() const override { return form_available; }
    void load_and_show_consent_form_if_required(
        std::function<void(std::optional<tt::ConsentError>)> done) override {
        forms.push_back(std::move(done));
    }
    void request_consent_info_update(
        const tt::ConsentRequestParameters&, std::function<void()> on_success,
        std::function<void(const tt::ConsentError&)> on_failure) override {
        ++updates;
        // Only the callbacks of the latest update are kept, whereas updates counts them all and
        // forms keeps every form's callback in order.
        update_success = std::move(on_success);
        update_failure = std::move(on_failure);
    }
};

}  // namespace testing_support
