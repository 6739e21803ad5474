/*
 * Plays the part of a consent SDK by reading the shared outcomes at each call, so a change to them
 * takes effect on the next question. Results go through the callback queue, and the form's answer
 * is kept in consented_ for later calls of can_request_ads().
 */
#include "engine/ads/DemoConsentSdk.hpp"

#include <utility>

#include "engine/ads/DemoAdOutcomes.hpp"
#include "engine/ads/DemoAdScreens.hpp"
#include "engine/ads/DemoConsentForm.hpp"
#include "engine/ads/DemoTimes.hpp"
#include "engine/core/CallbackQueue.hpp"

namespace tt {

bool DemoConsentSdk::can_request_ads() const {
    // Without the Granted outcome only a yes on the form opens the way to ads, so NoForm,
    // FormError and UpdateDenied leave this false unless the player consented earlier.
    return outcomes_.consent == ConsentOutcome::Granted || consented_;
}

bool DemoConsentSdk::is_consent_form_available() const {
    return outcomes_.consent != ConsentOutcome::NoForm;
}

void DemoConsentSdk::load_and_show_consent_form_if_required(
    std::function<void(std::optional<ConsentError>)> done) {
    switch (outcomes_.consent) {
        case ConsentOutcome::Form:
            screens_.consent_form().open([this, done = std::move(done)](bool consented) {
                // Stored before done is queued, so the caller already sees the new answer in
                // can_request_ads(). A refusal is not an error: done gets no error either way.
                consented_ = consented;
                calls_.post(0.0, [done] { done(std::nullopt); });
            });
            return;
        case ConsentOutcome::FormError:
            calls_.post(demo_times::load, [done = std::move(done)] {
                done(ConsentError{5, "the consent form could not be loaded"});
            });
            return;
        default:
            // No form is required of this player.
            calls_.post(0.0, [done = std::move(done)] { done(std::nullopt); });
            return;
    }
}

void DemoConsentSdk::request_consent_info_update(
    const ConsentRequestParameters&, std::function<void()> on_success,
    std::function<void(const ConsentError&)> on_failure) {
    if (outcomes_.consent == ConsentOutcome::UpdateError) {
        calls_.post(demo_times::load, [on_failure = std::move(on_failure)] {
            on_failure(ConsentError{2, "the consent information could not be updated: no network"});
        });
        return;
    }
    calls_.post(demo_times::start, std::move(on_success));
}

}  // namespace tt
