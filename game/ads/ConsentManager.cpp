#include "game/ads/ConsentManager.hpp"

#include "engine/Engine.hpp"
#include "engine/ads/ConsentSdk.hpp"
#include "game/ads/admanager.hpp"

namespace game {

namespace {

// The consent answer arrives from the ad SDK in a later frame, perhaps in another scene: the
// engine's log and ad platform are reached at that moment, not through a scene that may be gone.
tt::PlatformLog& log() {
    return tt::Engine::current().log();
}

tt::ConsentSdk& consent() {
    return tt::Engine::current().ads().consent();
}

// The SDK answers in later frames; the service is looked up again each time, as it may have
// gone meanwhile.
void start_first_network() {
    if (admanager::instance != nullptr) {
        admanager::instance->Initialization();
    }
}

void after_update() {
    if (consent().can_request_ads()) {
        log().info("admanager can request consent initialized");
        start_first_network();
    } else {
        log().info("can't request consent ");
    }
}

void after_form(const tt::ConsentRequestParameters& parameters) {
    consent().request_consent_info_update(
        parameters, [] { after_update(); },
        [](const tt::ConsentError& error) { log().error("Consent Form Error: " + error.message); });
}

}  // namespace

tt::ConsentRequestParameters ConsentManager::request_parameters() {
    tt::ConsentRequestParameters parameters;
    parameters.tag_for_under_age_of_consent = false;
    parameters.debug.geography = tt::DebugGeography::Eea;
    parameters.debug.test_device_ids = {""};
    return parameters;
}

void ConsentManager::start() {
    const tt::ConsentRequestParameters parameters = request_parameters();
    if (consent().can_request_ads()) {
        log().info("Consent: ads can be requested");
        start_first_network();
        return;
    }
    log().info("else staement consent");
    if (!consent().is_consent_form_available()) {
        start_first_network();
        return;
    }
    consent().load_and_show_consent_form_if_required(
        [parameters](std::optional<tt::ConsentError> error) {
            if (error) {
                log().error(error->message);
                return;
            }
            after_form(parameters);
        });
}

}  // namespace game
