#include "engine/ui/Image.hpp"
#include "game/diagnostics/Logger.hpp"
#include "game/progress/DayCalculator.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/state/GlobalScript.hpp"

namespace game {

namespace {
tt::Object& full_screen_panel(tt::Object& parent, std::string name) {
    tt::Object& panel = parent.add_child(std::move(name));
    panel.rect = tt::RectTransform::stretch();
    auto& background = panel.add<tt::Image>(theme::background_top);
    background.gradient_bottom = theme::background_bottom;
    return panel;
}
}  // namespace

void build_panels(SceneContext& context) {
    // The game state and the day count first, so that they are set up before every other
    // start-up step reads them: the solved-question popup books with them what a stopped run
    // left pending, and the day index is asked only once the start date is there.
    tt::Object& state = context.canvas.add_child("GlobalScript");
    state.rect = tt::RectTransform::stretch();
    state.add<GlobalScript>();
    tt::Object& days = context.canvas.add_child("DayCalculator");
    days.rect = tt::RectTransform::stretch();
    days.add<DayCalculator>();
    context.questions_ui = &full_screen_panel(context.canvas, "QuestionsUI");
    context.menu_ui = &full_screen_panel(context.canvas, "MenuUI");
    context.location_ui = &full_screen_panel(context.canvas, "LocationUI");
    context.canvas.add_child("Logger").add<Logger>();
}

}  // namespace game
