#pragma once

#include <functional>
#include <set>
#include <string>

#include "engine/ads/SecondAdNetwork.hpp"

namespace tt {

class CallbackQueue;
class DemoAdScreens;
struct DemoAdOutcomes;

// The demo second network: a placement loads in about a second (or fails to, as the outcomes
// say at the time of the load) and stays loaded until a show of it completes; a skipped show
// leaves it loaded, so it can be shown again without a new load.
class DemoSecondNetwork : public SecondAdNetwork {
public:
    DemoSecondNetwork(CallbackQueue& calls, const DemoAdOutcomes& outcomes, DemoAdScreens& screens)
        : calls_(calls), outcomes_(outcomes), screens_(screens) {}

    void initialize(const std::string& game_id, bool test_mode, Listener listener) override;
    void load(const std::string& placement, Listener listener) override;
    void show(const std::string& placement, Listener listener) override;

private:
    // Tells the listener in a later frame, if it is still there.
    void tell(const Listener& listener, std::function<void(SecondAdNetworkListener&)> news);

    CallbackQueue& calls_;
    const DemoAdOutcomes& outcomes_;
    DemoAdScreens& screens_;
    bool initialized_ = false;
    std::set<std::string> loaded_;
};

}  // namespace tt
