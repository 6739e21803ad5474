#pragma once

#include <memory>

#include "engine/ads/ConsentSdk.hpp"
#include "engine/ads/DemoAdOutcomes.hpp"
#include "engine/ads/DemoAdScreens.hpp"
#include "engine/ads/FirstAdNetwork.hpp"
#include "engine/ads/SecondAdNetwork.hpp"

namespace tt {

class CallbackQueue;
class Platform;
class Scene;

// The two ad networks and the consent SDK of this run. A build has no SDK of a real network:
// the demo networks play their videos inside the game, as the outcomes say; tests may put
// their own fakes in before the game starts.
class AdPlatform {
public:
    // The demo screens go among the objects of `kept`, the scene kept across scene loads.
    AdPlatform(Scene& kept, const Platform& platform, CallbackQueue& calls,
               DemoAdOutcomes outcomes);
    ~AdPlatform();
    AdPlatform(const AdPlatform&) = delete;
    AdPlatform& operator=(const AdPlatform&) = delete;

    FirstAdNetwork& first() { return *first_; }
    SecondAdNetwork& second() { return *second_; }
    ConsentSdk& consent() { return *consent_; }

    // Replaces the networks and the consent SDK; only before anything has called them.
    void replace(std::unique_ptr<FirstAdNetwork> first, std::unique_ptr<SecondAdNetwork> second,
                 std::unique_ptr<ConsentSdk> consent);

    // What the demo networks do next; the script and the command line change it.
    DemoAdOutcomes& demo_outcomes() { return outcomes_; }
    DemoAdScreens& demo_screens() { return screens_; }

private:
    DemoAdOutcomes outcomes_;
    DemoAdScreens screens_;
    std::unique_ptr<FirstAdNetwork> first_;
    std::unique_ptr<SecondAdNetwork> second_;
    std::unique_ptr<ConsentSdk> consent_;
};

}  // namespace tt
