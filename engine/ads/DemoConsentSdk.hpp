#pragma once

#include "engine/ads/ConsentSdk.hpp"

namespace tt {

class CallbackQueue;
class DemoAdScreens;
struct DemoAdOutcomes;

// The demo consent SDK: answers as the outcomes say. With a form to show, the player's answer
// decides: consent lets ads be requested, a refusal does not.
class DemoConsentSdk : public ConsentSdk {
public:
    DemoConsentSdk(CallbackQueue& calls, const DemoAdOutcomes& outcomes, DemoAdScreens& screens)
        : calls_(calls), outcomes_(outcomes), screens_(screens) {}

    bool can_request_ads() const override;
    bool is_consent_form_available() const override;
    void load_and_show_consent_form_if_required(
        std::function<void(std::optional<ConsentError>)> done) override;
    void request_consent_info_update(const ConsentRequestParameters& parameters,
                                     std::function<void()> on_success,
                                     std::function<void(const ConsentError&)> on_failure) override;

private:
    CallbackQueue& calls_;
    const DemoAdOutcomes& outcomes_;
    DemoAdScreens& screens_;
    bool consented_ = false;  // the player consented on the form
};

}  // namespace tt
