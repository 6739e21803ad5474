/*
 * Turns words into demo outcomes by exact, case-sensitive match. An unknown or empty word gives no
 * value, which leaves the caller to report it.
 */
#include "engine/ads/DemoAdOutcomes.hpp"

#include <array>
#include <utility>

namespace tt {

namespace {
// The same names stand in the same order in consent_outcome_choices(), so a new outcome needs an
// entry in both places and a larger array size here.
constexpr std::array<std::pair<std::string_view, ConsentOutcome>, 6> consent_names{{
    {"granted", ConsentOutcome::Granted},
    {"form", ConsentOutcome::Form},
    {"no-form", ConsentOutcome::NoForm},
    {"form-error", ConsentOutcome::FormError},
    {"update-error", ConsentOutcome::UpdateError},
    {"update-denied", ConsentOutcome::UpdateDenied},
}};
}  // namespace

std::optional<ConsentOutcome> consent_outcome_from_text(std::string_view text) {
    for (const auto& [name, outcome] : consent_names) {
        if (name == text) {
            return outcome;
        }
    }
    return std::nullopt;
}

std::string_view consent_outcome_choices() {
    return "granted|form|no-form|form-error|update-error|update-denied";
}

std::optional<bool> load_outcome_from_text(std::string_view text) {
    if (text == "ready") {
        return true;
    }
    if (text == "fail") {
        return false;
    }
    return std::nullopt;
}

}  // namespace tt
