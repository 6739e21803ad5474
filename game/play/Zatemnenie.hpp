#pragma once

#include "engine/Object.hpp"
#include "engine/Routine.hpp"

namespace tt {
class Animator;
class Text;
}  // namespace tt

namespace game {

class FirstGameScreen;

// The solved-question overlay: a darkening layer that shows the solved title while the popup is
// open, and fades out (the scene's flag "exit") once OK has been pressed.
class Zatemnenie : public tt::ComponentOf<Zatemnenie> {
public:
    static inline bool exit_anim = false;  // request to end the overlay

    tt::Animator* anim = nullptr;
    FirstGameScreen* gs = nullptr;
    tt::Text* cartoon_name = nullptr;  // set by the scene

    void start() override;
    void update() override;

private:
    tt::Routine off();
};

}  // namespace game
