#pragma once

#include <functional>

#include "engine/core/Component.hpp"

namespace tt {

// The consent form of the demo consent SDK: a panel over the game with two answers.
class DemoConsentForm : public ComponentOf<DemoConsentForm> {
public:
    // Shows the form; `answered(true)` when the player consents, `answered(false)` when not.
    void open(std::function<void(bool consented)> answered);
    bool is_open() const { return static_cast<bool>(answered_); }
    void answer(bool consented);  // the form's two controls

private:
    std::function<void(bool)> answered_;
};

}  // namespace tt
