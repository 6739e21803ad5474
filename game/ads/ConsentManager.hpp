#pragma once

#include "engine/core/Object.hpp"

namespace tt {
struct ConsentRequestParameters;
}

namespace game {

// The consent step of a start: asks the consent SDK whether ads may be requested, shows its
// form when one is needed, and starts the first ad network only once the answer allows it.
// It keeps nothing beyond this start; the ad service must exist before it runs.
class ConsentManager : public tt::ComponentOf<ConsentManager> {
public:
    // The request: the player is not tagged as under the age of consent; the debug settings
    // place the device in the EEA, with one empty test-device id.
    static tt::ConsentRequestParameters request_parameters();

    void start() override;
};

}  // namespace game
