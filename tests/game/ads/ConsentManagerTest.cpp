// The consent step of a start: when the first ad network may start.
#include "game/ads/ConsentManager.hpp"

#include <gtest/gtest.h>

#include "tests/game/ads/AdServiceFixture.hpp"

namespace {

using testing_support::AdServiceTest;

// One path through the consent step: what the SDK answers at each point, then what must come of
// it. The fields of later answers matter only if the step gets that far; update_fails, for
// example, is read only when an update was requested.
struct ConsentCase {
    const char* name;
    bool can_request_at_start;
    bool form_available;
    bool form_fails;
    bool update_fails;
    bool can_request_after_update;
    bool first_network_starts;
    int updates;
    // Compared with the whole logged text, so spelling and trailing spaces count.
    const char* line;
    tt::LogType type;
};

class ConsentStep : public AdServiceTest, public testing::WithParamInterface<ConsentCase> {};

// Plays the SDK's answers in the order the step asks for them: the form first, then the update.
// Each answer is given only if the step asked for it, so one body serves the paths that stop
// early.
TEST_P(ConsentStep, StartsTheFirstNetworkOnlyWhenAdsMayBeRequested) {
    const ConsentCase& c = GetParam();
    consent_sdk->can_request = c.can_request_at_start;
    consent_sdk->form_available = c.form_available;
    start(true);
    if (!consent_sdk->forms.empty()) {
        // Copied out of the list first, so the call does not depend on the list staying unchanged
        // while it runs.
        auto done = consent_sdk->forms[0];
        done(c.form_fails ? std::optional(tt::ConsentError{5, "form broke"}) : std::nullopt);
    }
    // Checked after the form is answered, since a form closed without an error is what leads to
    // the update; with form_error the count stays 0.
    if (consent_sdk->updates > 0) {
        // Set before the update is reported, so the success callback already sees the new answer.
        consent_sdk->can_request = c.can_request_after_update;
        if (c.update_fails) {
            consent_sdk->update_failure(tt::ConsentError{2, "offline"});
        } else {
            consent_sdk->update_success();
        }
    }
    EXPECT_EQ(first_network->initializations.size(), c.first_network_starts ? 1u : 0u);
    EXPECT_EQ(consent_sdk->updates, c.updates);
    EXPECT_TRUE(logged(c.line, c.type)) << c.line;
}

// In update_allows, requests are denied at the start, the form closes without error, one update is
// asked for, and its success finds can_request true: one initialization. In update_still_denies
// the same path ends with can_request false and none. With no_form_available the first network
// starts although can_request is false, and no update is made.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentStep,
    testing::Values(ConsentCase{"granted_at_once", true, true, false, false, true, true, 0,
                                "Consent: ads can be requested", tt::LogType::Log},
                    ConsentCase{"no_form_available", false, false, false, false, false, true, 0,
                                "else staement consent", tt::LogType::Log},
                    ConsentCase{"form_error", false, true, true, false, false, false, 0,
                                "form broke", tt::LogType::Error},
                    ConsentCase{"update_error", false, true, false, true, false, false, 1,
                                "Consent Form Error: offline", tt::LogType::Error},
                    ConsentCase{"update_still_denies", false, true, false, false, false, false, 1,
                                "can't request consent ", tt::LogType::Log},
                    ConsentCase{"update_allows", false, true, false, false, true, true, 1,
                                "admanager can request consent initialized", tt::LogType::Log}),
    [](const auto& test) { return std::string{test.param.name}; });

TEST(ConsentRequest, IsNotUnderAgeAndDebugsAsTheEeaWithOneEmptyTestDevice) {
    const tt::ConsentRequestParameters parameters = game::ConsentManager::request_parameters();
    EXPECT_FALSE(parameters.tag_for_under_age_of_consent);
    EXPECT_EQ(parameters.debug.geography, tt::DebugGeography::Eea);
    EXPECT_EQ(parameters.debug.test_device_ids, std::vector<std::string>{""});
}

using ConsentAnswer = AdServiceTest;

// The form is left open while the service goes away, then both the form and the update are
// answered. The service outlives an ordinary scene load, so it is first moved under the current
// scene's root to be destroyed with that scene.
TEST_F(ConsentAnswer, ArrivingAfterTheServiceIsGoneIsDropped) {
    consent_sdk->form_available = true;
    start(true);
    engine.register_scene("Empty", [](tt::Scene&) {});
    tt::Scene::reparent(*engine.find("admanager"), engine.scene()->root());
    engine.load_scene("Empty");
    engine.frame(1.0 / 60.0);
    ASSERT_EQ(game::admanager::instance, nullptr);
    // Permission is granted here so that a denial cannot be the reason the network stays
    // unstarted.
    consent_sdk->can_request = true;
    consent_sdk->forms[0](std::nullopt);
    consent_sdk->update_success();
    EXPECT_TRUE(first_network->initializations.empty());
}

}  // namespace
