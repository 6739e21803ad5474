#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// A short message over the screen that says why a tap could not work: shown for a moment
// and gone, taking no taps while it shows. A new message replaces the one on show. It lives
// on an object that stays active, so that it can hide the message in time.
class Toast : public tt::ComponentOf<Toast> {
public:
    static constexpr double seconds = 1.5;

    tt::Object* message = nullptr;  // the pill that shows
    tt::Text* label = nullptr;      // its words

    void show(std::string text);
    void update() override;

private:
    double hide_at_ = 0;
};

}  // namespace game
