#include <cmath>
#include <string>

#include "engine/Engine.hpp"
#include "engine/core/Assert.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/payout/payoutscripts.hpp"
#include "game/progress/DailRewardManager.hpp"
#include "game/progress/DailyChallengeManager.hpp"
#include "game/progress/DayCalculator.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Toast.hpp"
#include "game/scene/ToastTexts.hpp"
#include "game/scene/Widgets.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/Language.hpp"
#include "game/state/StoreKeys.hpp"

// The short messages that say why a tap cannot work, where the game would otherwise say
// nothing: the day's gift already taken, a challenge claim or a star reward still locked.
namespace game {

namespace {
using widgets::box;

// The button of the control that another layout built; its absence is a layout mistake.
tt::Button& button_named(SceneContext& context, const std::string& name) {
    tt::Object* control = context.canvas.find(name);
    tt::Button* button = control != nullptr ? control->get<tt::Button>() : nullptr;
    tt::assert_that(button != nullptr, "the toasts explain a control no layout built: " + name);
    return *button;
}

// Whether today has a gift still to take.
bool gift_waiting(const GameSession& session, int day) {
    return day >= 0 && day < static_cast<int>(DailRewardManager::gift_coins.size()) &&
           session.store().get_int(keys::day_reward_completed(day + 1)) != 1;
}

std::string gift_taken_text(const GameSession::DayCalculatorState& days, int day) {
    if (day < 0) {
        return {};  // a clock set back before the first start: nothing sensible to say
    }
    if (day + 1 >= static_cast<int>(DailRewardManager::gift_coins.size())) {
        return toast_texts::all_gifts_taken(current_language());
    }
    const std::int64_t elapsed = days.today.to_epoch_seconds() - days.startDate.to_epoch_seconds();
    return toast_texts::next_gift((day + 1) * DayCalculator::seconds_per_day - elapsed,
                                  current_language());
}

// The gift box: taken today, it is locked; after the week it opens nothing.
void explain_gift(tt::Button& button, Toast& toast) {
    auto open = button.on_press;
    GameSession& session = GameSession::of(toast.object());
    auto tell = [&toast, &session] {
        const int day = DayCalculator::GetDaysPassed(session);
        if (!gift_waiting(session, day)) {
            if (std::string text = gift_taken_text(session.day_calculator, day); !text.empty()) {
                toast.show(std::move(text));
            }
        }
    };
    button.on_press = [open, tell, &session] {
        const bool waiting = gift_waiting(session, DayCalculator::GetDaysPassed(session));
        open();
        if (!waiting) {
            tell();
        }
    };
    button.on_locked_press = tell;
}

// A claim locked because its task is not done: today's can still be, a past day's cannot.
void explain_claim(tt::Button& claim, int d, Toast& toast) {
    claim.on_locked_press = [d, &toast, &session = GameSession::of(toast.object())] {
        if (session.store().get_int(keys::day_taske_completed(d + 1)) == 1) {
            return;  // claimed already: the tick says so
        }
        const int today = DayCalculator::GetDaysPassed(session);
        if (d == today) {
            const int solved = session.store().get_int(keys::day_total_levels_completed(d + 1));
            const int total = DailyChallengeManager::dayTotalLevels[static_cast<std::size_t>(d)];
            toast.show(
                toast_texts::solve_more_today(std::max(1, total - solved), current_language()));
        } else if (d < today) {
            toast.show(toast_texts::day_passed(current_language()));
        }
    };
}

// A star reward asks for more stars than `threshold`.
void explain_star_reward(tt::Button& claim, int threshold, Toast& toast) {
    claim.on_locked_press = [threshold, &toast, &session = GameSession::of(toast.object())] {
        const auto stars = static_cast<int>(std::floor(session.store().get_float(keys::stars)));
        toast.show(toast_texts::collect_more_stars(std::max(1, threshold + 1 - stars),
                                                   current_language()));
    };
}
}  // namespace

void build_toast(SceneContext& context) {
    tt::Object& holder = context.canvas.add_child("Toast");
    holder.rect = tt::RectTransform::stretch();
    auto& toast = holder.add<Toast>();
    tt::Image& pill = widgets::panel(holder, "toast", box(0.5f, 0.8f, 900.0f, 130.0f),
                                     tt::Color{20, 24, 40, 230}, 65.0f);
    pill.raycast_target = false;
    pill.object().set_active(false);
    toast.message = &pill.object();
    toast.label =
        &widgets::label(pill.object(), "toast_t", "",
                        {{0, 0}, {1, 1}, {24.0f, 10.0f}, {-24.0f, -10.0f}}, theme::body_size);

    context.late_bindings.push_back([&context, &toast] {
        explain_gift(button_named(context, "GiveReward"), toast);
        for (int d = 0; d < DailyChallengeManager::days; ++d) {
            explain_claim(button_named(context, "ClaimCoins_" + std::to_string(d)), d, toast);
        }
        explain_star_reward(button_named(context, "ClaimLevel5Reward"),
                            payoutscripts::first_milestone_stars, toast);
        explain_star_reward(button_named(context, "ClaimLevel10Reward"),
                            payoutscripts::second_milestone_stars, toast);
    });
}

}  // namespace game
