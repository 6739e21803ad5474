#pragma once

#include "engine/audio/Audio.hpp"
#include "engine/core/Object.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Sounds.hpp"

namespace game {

// Plays the question loop while a board is on show (a location's questions, quick play) and the
// menu loop everywhere else; a loop already playing plays on.
class ScreenMusic : public tt::ComponentOf<ScreenMusic> {
public:
    tt::Object* questions_ui = nullptr;
    tt::Object* quick_play = nullptr;

    void update() override {
        const bool board = (questions_ui != nullptr && questions_ui->active_in_hierarchy()) ||
                           (quick_play != nullptr && quick_play->active_in_hierarchy());
        GameSession::of(object()).audio().play_music(board ? sounds::question_music
                                                           : sounds::menu_music);
    }
};

}  // namespace game
