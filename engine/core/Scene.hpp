#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"

namespace tt {

class Clock;
class Random;
class RoutineScheduler;
class Tweens;

// What the objects of a scene share with the rest of the run: the frame clock and the random
// numbers they read, and the routines and tweens that stop with the objects that own them.
struct SceneServices {
    Clock& clock;
    Random& random;
    RoutineScheduler& routines;
    Tweens& tweens;
};

// One loaded scene: a tree of objects under a root the size of the canvas, and the lifecycle
// of their components.
class Scene {
public:
    Scene(std::string name, SceneServices services, Vec2 canvas);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    Object& root() { return *root_; }
    const Object& root() const { return *root_; }
    Vec2 canvas_size() const { return canvas_; }
    Clock& clock() { return services_.clock; }
    Random& random() { return services_.random; }
    RoutineScheduler& routines() { return services_.routines; }
    Tweens& tweens() { return services_.tweens; }

    // Runs awake() on every component of the tree, then on_enable() on the active ones.
    void awake_all();
    // Runs pending start()s, then update() on every active component, in tree order.
    void update_components();
    // Destroys the objects marked with destroy_later().
    void flush_destroyed();

    // Takes an object out of its parent and gives it to `new_parent` (which may be in another
    // scene), as its last child.
    static void reparent(Object& object, Object& new_parent);

private:
    friend class Object;
    void component_attached(Component& component);
    void subtree_added(Object& object);
    void object_disabled(Object& object);
    void queue_destroy(Object& object);
    void awake_subtree(Object& object);
    void stop_motion_of(Object& object);  // its routines and tweens end

    std::string name_;
    SceneServices services_;
    Vec2 canvas_;
    std::unique_ptr<Object> root_;
    bool awoken_ = false;
    std::vector<std::pair<std::weak_ptr<int>, Object*>> destroy_queue_;
    std::vector<Component*> frame_components_;  // reused every frame
};

}  // namespace tt
