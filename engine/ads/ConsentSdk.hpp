#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tt {

// The consent SDK that comes with the first ad network: it knows whether ads may be requested
// for this player, can show the consent form the player's region requires, and refreshes what
// it knows. Every callback arrives on the main thread in a later frame.

enum class DebugGeography { Disabled, Eea, NotEea };

struct ConsentDebugSettings {
    DebugGeography geography = DebugGeography::Disabled;
    std::vector<std::string> test_device_ids;
};

struct ConsentRequestParameters {
    bool tag_for_under_age_of_consent = false;
    ConsentDebugSettings debug;
};

struct ConsentError {
    int code = 0;
    std::string message;
};

class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;
    virtual bool can_request_ads() const = 0;
    virtual bool is_consent_form_available() const = 0;
    // Shows the form when the player still has to answer it; reports once it is dismissed, at
    // once when no form was needed, or with the error that kept it from showing.
    virtual void load_and_show_consent_form_if_required(
        std::function<void(std::optional<ConsentError>)> done) = 0;
    virtual void request_consent_info_update(
        const ConsentRequestParameters& parameters, std::function<void()> on_success,
        std::function<void(const ConsentError&)> on_failure) = 0;
};

}  // namespace tt
