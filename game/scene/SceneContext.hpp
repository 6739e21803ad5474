#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Scene.hpp"

namespace game {

// The named operations that controls are bound to, "Class.operation" -> action. A layout binds
// a control by name; a name nobody registered fails at start-up, with the name.
class Actions {
public:
    void add(std::string name, std::function<void()> action);
    const std::function<void()>& at(std::string_view name) const;
    bool has(std::string_view name) const { return actions_.find(name) != actions_.end(); }

private:
    std::map<std::string, std::function<void()>, std::less<>> actions_;
};

// What the layouts of the main scene share while they build it.
struct SceneContext {
    tt::Scene& scene;
    tt::Object& canvas;                  // the scene's root, 1080 x 1920
    tt::Object* menu_ui = nullptr;       // MenuUI
    tt::Object* location_ui = nullptr;   // LocationUI
    tt::Object* questions_ui = nullptr;  // QuestionsUI
    Actions actions;
    // Bindings that wait until every layout has registered its operations.
    std::vector<std::function<void()>> late_bindings;
};

}  // namespace game
