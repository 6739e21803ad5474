#include "engine/ui/Image.hpp"
#include "game/diagnostics/Logger.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"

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
    context.questions_ui = &full_screen_panel(context.canvas, "QuestionsUI");
    context.menu_ui = &full_screen_panel(context.canvas, "MenuUI");
    context.location_ui = &full_screen_panel(context.canvas, "LocationUI");
    context.canvas.add_child("Logger").add<Logger>();
}

}  // namespace game
