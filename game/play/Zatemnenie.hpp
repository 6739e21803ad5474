#pragma once

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/state/GameSession.hpp"

namespace tt {
class Animator;
class Text;
}  // namespace tt

namespace game {

class FirstGameScreen;

// The solved-question overlay: a darkening layer that shows the solved title while the popup is
// open, and fades out (the scene's flag "exit") once OK has been pressed (the session's
// `zatemnenie.exit_anim` asks for it).
class Zatemnenie : public tt::ComponentOf<Zatemnenie> {
public:
    tt::Animator* anim = nullptr;
    FirstGameScreen* gs = nullptr;
    tt::Text* cartoon_name = nullptr;  // set by the scene

    void start() override;
    void update() override;

private:
    bool& exit_anim() const { return GameSession::of(object()).zatemnenie.exit_anim; }
    tt::Routine off();
};

}  // namespace game
