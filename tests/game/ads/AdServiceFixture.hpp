/*
 * Runs the ad service against scripted fakes of two ad networks and a consent SDK, so a test plays
 * the SDK side by hand and then reads what the service asked for and logged. SetUp puts the fakes
 * into the engine before start() builds the scene that uses them. The engine owns the fakes from
 * then on, and the fixture keeps plain pointers to script and inspect them. A derived fixture that
 * overrides SetUp must call this one before start().
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "game/ads/ConsentManager.hpp"
#include "game/ads/admanager.hpp"
#include "tests/support/FakeAdNetworks.hpp"

namespace testing_support {

// The ad service on scripted fakes of the SDKs, in a scene of its own, with the log kept.
class AdServiceTest : public testing::Test {
protected:
    struct Line {
        std::string text;
        tt::LogType type;
    };

    void SetUp() override {
        auto first = std::make_unique<FakeFirstNetwork>();
        auto second = std::make_unique<FakeSecondNetwork>();
        auto consent = std::make_unique<FakeConsentSdk>();
        // Taken before the moves below, because a moved-from unique_ptr holds null.
        first_network = first.get();
        second_network = second.get();
        consent_sdk = consent.get();
        engine.ads().replace(std::move(first), std::move(second), std::move(consent));
        engine.log().add_receiver(
            [this](const std::string& text, const std::string&, tt::LogType type) {
                lines.push_back({text, type});
            });
    }

    // Starts a scene with the service and, when asked, the consent step.
    void start(bool with_consent_step = false) {
        engine.register_scene("Ads", [with_consent_step](tt::Scene& scene) {
            scene.root().add_child("admanager").add<game::admanager>();
            if (with_consent_step) {
                scene.root().add_child("ConsentManager").add<game::ConsentManager>();
            }
        });
        engine.load_scene("Ads");
        // Tests inspect the service as soon as start() returns, so the load and one frame are both
        // run here.
        engine.frame(1.0 / 60.0);
    }

    // Valid only while a service lives; instance is null once it is gone, so tests of that state
    // read instance directly.
    game::admanager& service() { return *game::admanager::instance; }

    bool logged(const std::string& text, tt::LogType type) const {
        return std::any_of(lines.begin(), lines.end(), [&](const Line& line) {
            return line.text == text && line.type == type;
        });
    }
    // Counts exact matches of the whole text under any log type, unlike logged().
    int count_logged(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const Line& line) { return line.text == text; }));
    }

    tt::Engine engine{tt::EngineConfig{.quiet_log = true}};
    FakeFirstNetwork* first_network = nullptr;
    FakeSecondNetwork* second_network = nullptr;
    FakeConsentSdk* consent_sdk = nullptr;
    std::vector<Line> lines;
};

}  // namespace testing_support
