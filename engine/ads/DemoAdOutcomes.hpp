#pragma once

#include <optional>
#include <string_view>

namespace tt {

// What the consent SDK of the demo answers at start.
enum class ConsentOutcome {
    Granted,       // ads may be requested at once
    Form,          // the consent form shows; the player's answer decides
    NoForm,        // consent is still needed but no form is available
    FormError,     // the form fails to load
    UpdateError,   // no form is needed, but refreshing the consent information fails
    UpdateDenied,  // no form is needed, the refresh succeeds, and ads still may not be requested
};

std::optional<ConsentOutcome> consent_outcome_from_text(std::string_view text);
// "granted|form|no-form|form-error|update-error|update-denied", for help texts and errors.
std::string_view consent_outcome_choices();

// How the demo ad networks behave, so that a player or a script can see every path of the ad
// service: whether the next load of each network finds a video, and the consent answer.
struct DemoAdOutcomes {
    bool first_loads = true;
    bool second_loads = true;
    ConsentOutcome consent = ConsentOutcome::Granted;
};

// "ready" or "fail".
std::optional<bool> load_outcome_from_text(std::string_view text);

}  // namespace tt
