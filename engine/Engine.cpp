/*
 * Runs the game one frame at a time and routes pointer and key input to the components of its
 * objects. A frame moves the clock, hands over network answers, swaps the scene if one is pending,
 * runs callbacks, updates, routines and tweens, then removes destroyed objects and commits the
 * store. Lookup and input cover two object trees, the replaceable current scene and the persistent
 * one, with the persistent tree on top. Presses are held as Ref<Object> between calls, because the
 * pressed object may be gone before the release.
 */
#include "engine/Engine.hpp"

#include <cmath>
#include <string>

#include "engine/core/Assert.hpp"
#include "engine/ui/TextInput.hpp"

namespace tt {

namespace {
Engine* current_engine = nullptr;
}  // namespace

// config_ is declared first in the class, so the later initialisers read it and not the parameter,
// which has been moved from by then. The log is declared before the resources and the platform,
// which are handed it here.
Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      clock_(config_.fake_start),
      random_(config_.seed),
      resources_(config_.content_dir, log_),
      platform_(config_.canvas,
                config_.safe_area.value_or(RectF{0, 0, config_.canvas.x, config_.canvas.y}), log_),
      tweens_(random_) {
    // Set before the store opens, so that a quiet run is already quiet for whatever the opening
    // logs.
    log_.set_quiet(config_.quiet_log);
    // Published before any object awakes, since components reach the services through current(),
    // as start_routine does.
    current_engine = this;
    store_ = Store::open(config_.store_file, log_, config_.store_lock_file);
    persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", scene_services(), config_.canvas);
    persistent_->awake_all();
    // Needs persistent_ to exist already, as the constructor is handed that scene.
    ads_ = std::make_unique<AdPlatform>(*persistent_, platform_, callbacks_, config_.ads);
}

Engine::~Engine() {
    if (store_) {
        // Commits values set since the last frame's commit; the checkpoint comes after it so that
        // it covers them too.
        store_->end_frame();
        store_->checkpoint();
    }
    // The scenes go while current_engine is still set, so code run by their teardown can still
    // call current().
    scene_.reset();
    persistent_.reset();
    routines_.clear();
    if (current_engine == this) {
        current_engine = nullptr;
    }
}

Engine& Engine::current() {
    assert_that(current_engine != nullptr,
                "no engine: create a tt::Engine before running game code");
    return *current_engine;
}

bool Engine::has_current() {
    return current_engine != nullptr;
}

SceneServices Engine::scene_services() {
    return {clock_, random_, routines_, tweens_};
}

// Registering a name again replaces its earlier builder.
void Engine::register_scene(std::string name, SceneBuilder builder) {
    builders_.insert_or_assign(std::move(name), std::move(builder));
}

// Only notes the name, so a component may call this in the middle of its own update without its
// scene vanishing under it. Of two calls before the next frame, the last wins.
void Engine::load_scene(std::string_view name) {
    pending_scene_ = std::string(name);
}

void Engine::keep_across_scenes(Object& object) {
    Scene::reparent(object, persistent_->root());
}

// Must be called only with a scene pending, as frame() checks. An unknown name is logged and the
// current scene stays.
void Engine::load_pending_scene() {
    const std::string name = *pending_scene_;
    // Cleared before building, so that a load_scene() call made by the builder or an awaking
    // component is kept for the next frame.
    pending_scene_.reset();
    auto builder = builders_.find(name);
    if (builder == builders_.end()) {
        log_.error("engine: no scene named " + name);
        return;
    }
    // The old scene is destroyed before the new one is constructed, so the two never exist
    // together.
    scene_.reset();
    scene_ = std::make_unique<Scene>(name, scene_services(), config_.canvas);
    builder->second(*scene_);
    scene_->awake_all();
}

void Engine::frame(double dt) {
    clock_.begin_frame(dt);
    audio_.update();
    http_.deliver();
    rest_.deliver();
    if (pending_scene_) {
        load_pending_scene();
    }
    // Runs after the scene swap, so callbacks meet the new scene and not one about to be dropped.
    callbacks_.run_due(clock_.time(), clock_.frame());
    persistent_->update_components();
    if (scene_) {
        scene_->update_components();
    }
    routines_.resume_due(clock_.time(), clock_.frame());
    tweens_.advance(dt);
    // Comes after updates, routines and tweens, so that objects any of them marked for destruction
    // leave in this same frame.
    persistent_->flush_destroyed();
    if (scene_) {
        scene_->flush_destroyed();
    }
    resources_.update();
    // Last, so that everything the frame stored goes into one commit.
    store_->end_frame();
}

Object* Engine::find(std::string_view name) {
    if (scene_) {
        if (scene_->root().name == name) {
            return &scene_->root();
        }
        if (Object* found = scene_->root().find(name)) {
            return found;
        }
    }
    return persistent_->root().find(name);
}

void Engine::visit_all(const std::function<void(Object&)>& visitor) {
    if (scene_) {
        scene_->root().visit(visitor);
    }
    persistent_->root().visit(visitor);
}

bool Engine::takes_pointer(const Object& object) {
    for (const auto& component : object.components()) {
        if (component->handles_pointer()) {
            return true;
        }
    }
    return false;
}

namespace {
// The inverse matrix brings the point into the object's own space, centred on zero, so turned or
// scaled objects test correctly. The far edges are excluded: a width of 100 takes local x from -50
// up to, but not including, 50.
bool contains(const Object& object, Vec2 point) {
    const Vec2 local = object.world_matrix().inverse().apply(point);
    const Vec2 half = object.size() * 0.5f;
    return local.x >= -half.x && local.x < half.x && local.y >= -half.y && local.y < half.y;
}

// Depth-first in drawing order: the last match is the topmost.
void topmost(Object& object, const std::function<bool(const Object&)>& match, Object*& best) {
    // Returning here skips the children too, so one inactive or input-less parent shuts off its
    // whole subtree.
    if (!object.active_self() || !object.takes_input) {
        return;
    }
    if (Engine::takes_pointer(object) && match(object)) {
        best = &object;
    }
    for (const auto& child : object.children()) {
        topmost(*child, match, best);
    }
}

// Runs a pointer hook on every component of the object; a hook may add components or mark the
// object for destruction, so the list is read afresh at each step.
void for_each_component(Object& object, void (Component::*hook)()) {
    // The Ref turns null if a hook destroys the object, which ends the loop.
    const Ref<Object> alive(&object);
    for (std::size_t i = 0; alive && i < object.components().size(); ++i) {
        (object.components()[i].get()->*hook)();
    }
}

bool acts_on_down(const Object& object) {
    for (const auto& component : object.components()) {
        if (component->acts_on_down()) {
            return true;
        }
    }
    return false;
}

std::string point_text(Vec2 point) {
    return std::to_string(static_cast<int>(std::lround(point.x))) + "," +
           std::to_string(static_cast<int>(std::lround(point.y)));
}
}  // namespace

Object* Engine::topmost_control(const std::function<bool(const Object&)>& match) {
    Object* best = nullptr;
    if (scene_) {
        topmost(scene_->root(), match, best);
    }
    // Starts from the scene's result, so any match among the persistent objects replaces it.
    topmost(persistent_->root(), match, best);
    return best;
}

Object* Engine::hit_test(Vec2 point) {
    // Off the canvas (a letterbox bar, a control moved off screen) nothing can be pressed.
    const Vec2 canvas = config_.canvas;
    // Written as a negated range so that a NaN coordinate is rejected as well.
    if (!(point.x >= 0 && point.x < canvas.x && point.y >= 0 && point.y < canvas.y)) {
        return nullptr;
    }
    return topmost_control([point](const Object& object) { return contains(object, point); });
}

void Engine::pointer_down(Vec2 point) {
    Object* target = hit_test(point);
    // A press anywhere else takes the focus from a text field.
    visit_all([target](Object& o) {
        if (auto* input = o.get<TextInput>(); input != nullptr && &o != target) {
            input->focused = false;
        }
    });
    ++pointer_downs_;
    pressed_ = target;
    pointer_on_pressed_ = true;
    if (target == nullptr) {
        return;
    }
    // Decided before the hooks run, as they may change the target's components.
    if (acts_on_down(*target)) {
        flashed_ = target;
        flash_until_ = clock_.time() + press_flash_seconds;
    }
    if (press_observer_) {
        press_observer_(*target);
    }
    for_each_component(*target, &Component::on_pointer_down);
}

void Engine::pointer_up(Vec2 point) {
    Object* pressed = pressed_.get();
    // Cleared before the hooks, so that a press begun inside one is not wiped afterwards.
    pressed_ = nullptr;
    if (pressed == nullptr) {
        return;  // nothing was pressed, or the pressed control is gone
    }
    const bool same = hit_test(point) == pressed;
    for_each_component(*pressed, same ? &Component::on_pointer_up : &Component::on_pointer_cancel);
}

void Engine::pointer_move(Vec2 point) {
    if (Object* pressed = pressed_.get()) {
        pointer_on_pressed_ = hit_test(point) == pressed;
    }
}

const Object* Engine::shown_pressed() const {
    const Object* held = pressed_.get();
    // A control that acts on down is not shown pressed while held, only for its flash: pressed at
    // 10.00 s, it shows until 10.15 s.
    if (held != nullptr && pointer_on_pressed_ && !acts_on_down(*held)) {
        return held;
    }
    const Object* flashed = flashed_.get();
    return flashed != nullptr && clock_.time() < flash_until_ ? flashed : nullptr;
}

Vec2 Engine::tap_point(const Object& object) {
    const RectF bounds = object.world_bounds();
    return {bounds.x + bounds.w * 0.5f, bounds.y + bounds.h * 0.5f};
}

bool Engine::tap(Object& target, std::string* why) {
    const Vec2 point = tap_point(target);
    const Object* hit = hit_test(point);
    if (hit == &target) {
        pointer_down(point);
        pointer_up(point);
        return true;
    }
    if (why != nullptr) {
        // A parent that takes no input blocks the target as well, so the whole chain is walked.
        // This reason is given ahead of any cover.
        bool takes_input = true;
        for (const Object* o = &target; o != nullptr; o = o->parent()) {
            takes_input = takes_input && o->takes_input;
        }
        *why = !takes_input     ? "it takes no taps now"
               : hit != nullptr ? "covered by " + hit->name
                                : "nothing under the finger at " + point_text(point);
    }
    return false;
}

// Bypasses pointer_down(), so focus, the press count, the flash and the held press stay as they
// were.
void Engine::press_directly(Object& target) {
    if (press_observer_) {
        press_observer_(target);
    }
    for_each_component(target, &Component::on_pointer_down);
    for_each_component(target, &Component::on_pointer_up);
}

bool Engine::tap_within(Object& target, const Object& own_group) {
    const Vec2 point = tap_point(target);
    auto in_group = [&own_group](const Object& object) {
        for (const Object* o = &object; o != nullptr; o = o->parent()) {
            if (o == &own_group) {
                return true;
            }
        }
        return false;
    };
    // Group members other than the target are filtered out, the group object itself included.
    // Anything outside the group that lies on top still wins and makes the tap fail.
    const Object* top = topmost_control([&](const Object& object) {
        return contains(object, point) && (&object == &target || !in_group(object));
    });
    if (top != &target) {
        return false;
    }
    press_directly(target);
    return true;
}

// With several focused fields, the last one visited is returned, so a persistent one beats one in
// the scene.
TextInput* Engine::focused_input() {
    TextInput* found = nullptr;
    visit_all([&found](Object& o) {
        if (auto* input = o.get<TextInput>();
            input != nullptr && input->focused && o.active_in_hierarchy()) {
            found = input;
        }
    });
    return found;
}

void Engine::tell_key_handlers(const std::function<void(Component&)>& tell) {
    // Gathered first, and each asked again when its turn comes: a handler may show or hide
    // screens while it is told, and a screen it hid hears no more of this key.
    std::vector<Ref<Object>> owners;
    visit_all([&owners](Object& o) {
        for (const auto& component : o.components()) {
            if (component->handles_keys() && o.active_in_hierarchy()) {
                owners.emplace_back(&o);
                // Leaves at the first component that handles keys, so each object is listed once
                // however many it has.
                return;
            }
        }
    });
    for (const Ref<Object>& owner : owners) {
        Object* object = owner.get();
        if (object == nullptr || !object->active_in_hierarchy()) {
            continue;
        }
        for (std::size_t i = 0; i < object->components().size(); ++i) {
            if (Component& component = *object->components()[i]; component.handles_keys()) {
                tell(component);
            }
        }
    }
}

void Engine::type_text(const std::string& utf8) {
    if (TextInput* input = focused_input()) {
        input->type(utf8);
        return;
    }
    tell_key_handlers([&utf8](Component& component) { component.on_text(utf8); });
}

void Engine::press_key(Key key) {
    if (TextInput* input = focused_input()) {
        // Escape leaves the field; Backspace edits it.
        if (key == Key::Escape) {
            input->focused = false;
        } else {
            input->backspace();
        }
        return;
    }
    tell_key_handlers([key](Component& component) { component.on_key(key); });
}

// On an inactive object the routine is dropped with a warning, not kept until the object is shown.
void Component::start_routine(Routine routine) {
    Engine& engine = Engine::current();
    if (!object().active_in_hierarchy()) {
        engine.log().warning("routine not started: " + object().name + " is inactive");
        return;
    }
    engine.routines().start(std::move(routine), object(), engine.clock().time(),
                            engine.clock().frame());
}

}  // namespace tt
