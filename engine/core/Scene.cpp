/*
 * Owns the object tree and drives its components through awake, enable, start and update. Before
 * awake_all(), attached components and added subtrees just sit in the tree; after it, they are
 * woken on arrival. update_components() runs one frame. Destruction is put off: queue_destroy()
 * records an object and flush_destroyed() removes it. Routines and tweens live in services outside
 * the scene, so they are stopped before their object goes.
 */
#include "engine/core/Scene.hpp"

#include <algorithm>

#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Tweens.hpp"

namespace tt {

Scene::Scene(std::string name, SceneServices services, Vec2 canvas)
    : name_(std::move(name)),
      services_(services),
      canvas_(canvas),
      root_(std::make_unique<Object>("Canvas")) {
    root_->set_scene(this);
    root_->rect = RectTransform::stretch();
}

Scene::~Scene() {
    // Routines and tweens of this scene's objects die with them.
    root_->visit([this](Object& o) { stop_motion_of(o); });
}

void Scene::stop_motion_of(Object& object) {
    services_.routines.cancel_owned_by(object);
    services_.tweens.kill(object);
}

void Scene::awake_subtree(Object& object) {
    // Every component wakes before any on_enable(), as at a scene load.
    std::vector<Component*> woken;
    object.visit([&woken](Object& o) {
        for (const auto& component : o.components()) {
            if (!component->awoken_) {
                // The flag goes up before awake() runs, so a nested call skips this component and
                // it does not wake twice.
                component->awoken_ = true;
                woken.push_back(component.get());
            }
        }
    });
    for (Component* component : woken) {
        component->awake();
    }
    for (Component* component : woken) {
        // Asked after the whole awake() pass, so a component whose object was hidden during it
        // gets no on_enable() here.
        if (component->object().active_in_hierarchy()) {
            component->on_enable();
        }
    }
}

void Scene::awake_all() {
    // Set before the walk, so whatever an awake() adds is itself woken at once.
    awoken_ = true;
    awake_subtree(*root_);
}

void Scene::component_attached(Component& component) {
    if (!awoken_) {
        return;
    }
    component.awoken_ = true;
    component.awake();
    if (component.object().active_in_hierarchy()) {
        component.on_enable();
    }
}

void Scene::subtree_added(Object& object) {
    if (awoken_) {
        awake_subtree(object);
    }
}

void Scene::object_disabled(Object& object) {
    // Tweens are left alone here, unlike in stop_motion_of().
    services_.routines.cancel_owned_by(object);
}

void Scene::update_components() {
    frame_components_.clear();
    std::vector<Component*>& list = frame_components_;
    // Collect first: frame steps may add, clone or hide objects while we run them.
    std::function<void(Object&)> collect = [&](Object& o) {
        // An inactive object hides its whole branch, so its children are not visited.
        if (!o.active_self()) {
            return;
        }
        for (const auto& component : o.components()) {
            list.push_back(component.get());
        }
        for (const auto& child : o.children()) {
            collect(*child);
        }
    };
    collect(*root_);
    for (Component* component : list) {
        // The pending start() calls finish before the first update(). Activity is asked again
        // because an earlier component may have hidden this one's object since collection.
        if (!component->started_ && component->awoken_ &&
            component->object().active_in_hierarchy()) {
            component->started_ = true;
            component->start();
        }
    }
    for (Component* component : list) {
        if (component->started_ && component->object().active_in_hierarchy()) {
            component->update();
        }
    }
}

void Scene::queue_destroy(Object& object) {
    destroy_queue_.emplace_back(object.liveness(), &object);
}

void Scene::flush_destroyed() {
    auto queue = std::move(destroy_queue_);
    destroy_queue_.clear();
    for (auto& [alive, queued] : queue) {
        Object* object = queued;  // a plain variable: lambdas cannot capture a binding in C++20
        // An object queued twice, or one whose ancestor went first, has an expired token by now.
        // The root has no parent, so it is not removed.
        if (alive.expired() || object->parent() == nullptr) {
            continue;
        }
        object->visit([this](Object& o) { stop_motion_of(o); });
        Object* parent = object->parent();
        auto& siblings = parent->children_;
        std::erase_if(siblings,
                      [object](const std::unique_ptr<Object>& c) { return c.get() == object; });
    }
}

void Scene::reparent(Object& object, Object& new_parent) {
    Object* old_parent = object.parent_;
    // A parentless object has no list to be taken from, and a move to the same parent keeps its
    // place among its siblings.
    if (old_parent == nullptr || old_parent == &new_parent) {
        return;
    }
    auto& siblings = old_parent->children_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(),
                     [&object](const std::unique_ptr<Object>& c) { return c.get() == &object; });
    // Ownership moves out before erase(), which would otherwise destroy the object along with its
    // slot.
    std::unique_ptr<Object> owned = std::move(*it);
    siblings.erase(it);
    owned->parent_ = &new_parent;
    new_parent.children_.push_back(std::move(owned));
    object.set_scene(new_parent.scene_);
}

}  // namespace tt
