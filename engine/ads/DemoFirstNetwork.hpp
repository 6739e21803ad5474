#pragma once

#include "engine/ads/FirstAdNetwork.hpp"

namespace tt {

class CallbackQueue;
class DemoAdScreens;
struct DemoAdOutcomes;

// The demo first network: starts in a moment and loads an ad in about a second, or fails to,
// as the outcomes say at the time of the load. Before it has started it serves nothing, so
// that a player who has not consented is never shown its ads.
class DemoFirstNetwork : public FirstAdNetwork {
public:
    DemoFirstNetwork(CallbackQueue& calls, const DemoAdOutcomes& outcomes, DemoAdScreens& screens)
        : calls_(calls), outcomes_(outcomes), screens_(screens) {}

    void initialize(std::function<void()> on_complete) override;
    void load_rewarded(const std::string& unit_id, const AdRequest& request,
                       LoadDone done) override;

private:
    CallbackQueue& calls_;
    const DemoAdOutcomes& outcomes_;
    DemoAdScreens& screens_;
    bool initialized_ = false;
    int loads_ = 0;
};

}  // namespace tt
