/*
 * Builds the demo networks and the consent SDK over one shared set of outcomes and screens, which
 * they hold by reference.
 */
#include "engine/ads/AdPlatform.hpp"

#include "engine/ads/DemoConsentSdk.hpp"
#include "engine/ads/DemoFirstNetwork.hpp"
#include "engine/ads/DemoSecondNetwork.hpp"

namespace tt {

// The outcomes and screens are declared ahead of the three objects that refer to them, so they are
// built first and destroyed last.
AdPlatform::AdPlatform(Scene& kept, const Platform& platform, CallbackQueue& calls,
                       DemoAdOutcomes outcomes)
    : outcomes_(outcomes),
      screens_(kept, platform),
      first_(std::make_unique<DemoFirstNetwork>(calls, outcomes_, screens_)),
      second_(std::make_unique<DemoSecondNetwork>(calls, outcomes_, screens_)),
      consent_(std::make_unique<DemoConsentSdk>(calls, outcomes_, screens_)) {}

AdPlatform::~AdPlatform() = default;

void AdPlatform::replace(std::unique_ptr<FirstAdNetwork> first,
                         std::unique_ptr<SecondAdNetwork> second,
                         std::unique_ptr<ConsentSdk> consent) {
    // The old objects are destroyed here, and a callback they had queued would still point at
    // them.
    first_ = std::move(first);
    second_ = std::move(second);
    consent_ = std::move(consent);
}

}  // namespace tt
