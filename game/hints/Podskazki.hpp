#pragma once

#include <array>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "game/play/HintLists.hpp"
#include "game/state/GameSession.hpp"

namespace tt {
class Animator;
}

namespace game {

// The hints panel of the question screen: three hints bought with coins, each behind its own
// confirmation popup (one letter, weed out the decoys, skip the question), and the skip paid by
// watching a rewarded video. The board set-up refills its two tile lists for every question.
class Podskazki : public tt::ComponentOf<Podskazki>, public HintLists {
public:
    static constexpr float one_letter_price = 10.0f;
    static constexpr float weed_out_price = 50.0f;
    static constexpr float skip_price = 100.0f;
    static constexpr double popup_close_seconds = 0.75;
    static constexpr double skip_guard_seconds = 1.0;  // after popup 3 has closed

    // The confirmation popups of hints 1 to 3, each with the animation flag "start" (true:
    // opening or open, false: closing). Set by the scene.
    tt::Object* podskazka_1 = nullptr;
    tt::Object* podskazka_2 = nullptr;
    tt::Object* podskazka_3 = nullptr;
    // The confirm controls' animation controllers: their flag "available" says whether a press
    // would buy the hint now, so that the scene can show one the player cannot buy as such.
    std::array<tt::Animator*, 3> confirm_looks{};

    bool pods_3_active = false;  // a paid skip was made less than 1.75 s ago

    void awake() override;
    void update() override;     // the confirm controls' looks
    void on_enable() override;  // the question screen shows again

    void But_1Podskazka();
    void But_2Podskazka();
    void But_3Podskazka();
    void But_1PodskazkaOn();  // one letter
    void But_2PodskazkaOn();  // weed out
    void But_3PodskazkaOn();  // skip
    void But_1PodskazkaOff();
    void But_2PodskazkaOff();
    void But_3PodskazkaOff();
    // Asks for a rewarded video; skipLevel is its reward.
    void RewardSkip();
    // The video was watched: the question counts as solved, as one spelled by hand.
    void skipLevel();

    // Whether a skip may move the question on now: the board asks a question (the end board of
    // a location asks none) and no solved question waits for its OK.
    bool skip_allowed() const;

private:
    GameSession& session() const { return GameSession::of(object()); }
    bool affordable(float price) const;
    tt::Object* popup(int n) const;
    void open(int n);
    void close(int n);
    tt::Routine closing(int n);
};

}  // namespace game
