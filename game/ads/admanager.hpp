#pragma once

#include <functional>
#include <string>

#include "engine/Component.hpp"

namespace game {

// The ad service: plays rewarded videos over two ad networks. One lives for the whole run; it is
// created with the first scene and kept across scene loads, and any later copy removes itself.
// Features ask it for a video with an action, which runs only once the player has earned the
// reward; a video that cannot be shown or is left early changes nothing and tells nobody.
class admanager : public tt::Component {
public:
    static inline admanager* instance = nullptr;  // the one live service

    ~admanager() override;

    void awake() override;

    // Plays a rewarded video, from whichever network has one ready, and runs `action` when the
    // player has watched it to the end. Returns at once.
    void ShowRewardedVideAdGeneric(std::function<void()> action);

    // The action of the last request; every request replaces it, none clears it.
    std::function<void()> completeAction;

    std::unique_ptr<tt::Component> clone() const override;
};

}  // namespace game
