#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace tt {

class Scene;

// Position, scale and rotation relative to the parent. `position` moves the object's centre
// away from the point its rectangle anchors give it.
struct Transform {
    Vec3 position;
    Vec3 scale{1.0f, 1.0f, 1.0f};
    float rotation = 0.0f;  // degrees, clockwise on screen
};

// The object's rectangle inside its parent's: anchors are fractions of the parent's size
// (0,0 top left, 1,1 bottom right), offsets are canvas pixels added to the anchored corners.
struct RectTransform {
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 offset_min{-50.0f, -50.0f};
    Vec2 offset_max{50.0f, 50.0f};

    // A rectangle of fixed size centred on the parent's centre.
    static RectTransform sized(float width, float height);
    // A rectangle that fills the parent, less a margin on each side.
    static RectTransform stretch(float margin = 0.0f);
};

// 2D affine transform from an object's own frame (origin at its centre) to the canvas.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine then(const Affine& local) const;  // this * local
    Affine inverse() const;
};

// A node of the scene tree. Children are owned; components are owned.
class Object {
public:
    explicit Object(std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::string name;
    std::string tag;
    Transform transform;
    RectTransform rect;
    // False: neither this object nor anything under it takes the pointer, as if it were not
    // there; taps reach what lies below. A popup on its way out is drawn but no longer pressed.
    bool takes_input = true;

    // --- tree
    Object* parent() const { return parent_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }
    Scene* scene() const { return scene_; }
    Object& add_child(std::string child_name);

    // --- activity
    bool active_self() const { return active_; }
    bool active_in_hierarchy() const;
    void set_active(bool active);

    // --- components
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        attach(std::move(component));
        return ref;
    }
    template <class T>
    T* get() const {
        for (const auto& component : components_) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    template <class T>
    T* get_in_children() const;  // this object first, then its descendants depth first
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- search (this object and its descendants, depth first)
    Object* find(std::string_view name) const;
    Object* find_with_tag(std::string_view tag) const;
    Object* find_first(const std::function<bool(const Object&)>& match) const;
    void visit(const std::function<void(Object&)>& visitor);

    // --- geometry
    Affine world_matrix() const;
    Vec2 size() const;  // rectangle size in the parent's frame, before scale
    Vec3 world_position() const;
    void set_world_position(Vec3 world);
    RectF world_bounds() const;  // axis-aligned bounds of the rotated, scaled rectangle

    // --- lifetime
    // Copies this object, its components and its subtree as the last child of `parent`.
    Object& clone_into(Object& parent) const;
    // Marks the object for destruction at the end of the frame.
    void destroy_later();
    bool destroy_pending() const { return destroy_pending_; }
    const std::shared_ptr<int>& liveness() const { return alive_; }

private:
    friend class Scene;
    void attach(std::unique_ptr<Component> component);
    void set_scene(Scene* scene);
    void notify_enabled();
    void notify_disabled();
    std::unique_ptr<Object> copy_tree() const;
    Vec2 local_center() const;

    Object* parent_ = nullptr;
    Scene* scene_ = nullptr;
    bool active_ = true;
    bool destroy_pending_ = false;
    std::vector<std::unique_ptr<Object>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

template <class T>
T* Object::get_in_children() const {
    if (T* own = get<T>()) {
        return own;
    }
    for (const auto& child : children_) {
        if (T* found = child->get_in_children<T>()) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
Ref<T>::Ref(T* target) : target_(target) {
    if (target == nullptr) {
        return;
    }
    if constexpr (std::is_base_of_v<Object, T>) {
        alive_ = target->liveness();
    } else {
        alive_ = target->object().liveness();
    }
}

}  // namespace tt
