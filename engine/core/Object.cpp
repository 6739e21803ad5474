/*
 * Implements the scene tree: linking and cloning nodes, passing activity changes down, and working
 * out geometry. Nothing geometric is cached; size() and world_matrix() climb to the root on each
 * call, where the scene's canvas size is the starting point. A node shares its scene pointer with
 * its whole subtree, and through it reports attached components, disabled objects, added clones
 * and requested destruction. Without a scene those reports are left out and the canvas counts as
 * zero in size.
 */
#include "engine/core/Object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.hpp"

namespace tt {

RectTransform RectTransform::sized(float width, float height) {
    // Both anchors sit at the parent's centre, so the parent's size cancels out: 100 by 40 gives
    // offsets from (-50, -20) to (50, 20).
    return {{0.5f, 0.5f}, {0.5f, 0.5f}, {-width / 2, -height / 2}, {width / 2, height / 2}};
}

RectTransform RectTransform::stretch(float margin) {
    return {{0.0f, 0.0f}, {1.0f, 1.0f}, {margin, margin}, {-margin, -margin}};
}

// The result applies `l` first and this transform second; swapping them would give another
// placement.
Affine Affine::then(const Affine& l) const {
    return {a * l.a + c * l.b, b * l.a + d * l.b,        a * l.c + c * l.d,
            b * l.c + d * l.d, a * l.tx + c * l.ty + tx, b * l.tx + d * l.ty + ty};
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A scale of 0 on either axis leaves nothing to invert; the identity is returned instead of
    // dividing by zero.
    if (std::fabs(det) < 1e-12f) {
        return {};
    }
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Object::Object(std::string object_name) : name(std::move(object_name)) {}

Object::~Object() = default;

Object& Object::add_child(std::string child_name) {
    auto child = std::make_unique<Object>(std::move(child_name));
    Object& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    ref.set_scene(scene_);
    return ref;
}

bool Object::active_in_hierarchy() const {
    for (const Object* o = this; o != nullptr; o = o->parent_) {
        if (!o->active_) {
            return false;
        }
    }
    return true;
}

void Object::set_active(bool active) {
    if (active == active_) {
        return;
    }
    // Under an inactive ancestor only the flag changes, as the object is inactive before and
    // after; the hooks wait until that ancestor is activated.
    const bool parent_active = parent_ == nullptr || parent_->active_in_hierarchy();
    active_ = active;
    if (!parent_active) {
        return;
    }
    if (active) {
        notify_enabled();
    } else {
        notify_disabled();
    }
}

void Object::notify_enabled() {
    if (scene_ != nullptr) {
        for (const auto& component : components_) {
            // Keeps awake() ahead of on_enable(): a component not yet awoken is passed over.
            if (component->awoken_) {
                component->on_enable();
            }
        }
    }
    for (const auto& child : children_) {
        // A child switched off by its own flag stays inactive whatever its parent does, so its
        // subtree is not told.
        if (child->active_) {
            child->notify_enabled();
        }
    }
}

void Object::notify_disabled() {
    if (scene_ != nullptr) {
        scene_->object_disabled(*this);
    }
    for (const auto& child : children_) {
        if (child->active_) {
            child->notify_disabled();
        }
    }
}

void Object::attach(std::unique_ptr<Component> component) {
    component->owner_ = this;
    Component& ref = *component;
    components_.push_back(std::move(component));
    // Told last, so that the scene finds the component already owned and listed.
    if (scene_ != nullptr) {
        scene_->component_attached(ref);
    }
}

void Object::set_scene(Scene* scene) {
    scene_ = scene;
    for (const auto& child : children_) {
        child->set_scene(scene);
    }
}

// Depth first in child order: a child is tested before its descendants, and those before its next
// sibling.
Object* Object::find_first(const std::function<bool(const Object&)>& match) const {
    for (const auto& child : children_) {
        if (match(*child)) {
            return child.get();
        }
        if (Object* found = child->find_first(match)) {
            return found;
        }
    }
    return nullptr;
}

Object* Object::find(std::string_view wanted) const {
    return find_first([wanted](const Object& o) { return o.name == wanted; });
}

Object* Object::find_with_tag(std::string_view wanted) const {
    return find_first([wanted](const Object& o) { return o.tag == wanted; });
}

void Object::visit(const std::function<void(Object&)>& visitor) {
    visitor(*this);
    // Index loop: a visitor may add children (clones) while we walk.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->visit(visitor);
    }
}

Vec2 Object::size() const {
    // The root covers the whole canvas, and its own `rect` is ignored.
    if (parent_ == nullptr) {
        return scene_ != nullptr ? scene_->canvas_size() : Vec2{};
    }
    const Vec2 parent_size = parent_->size();
    // In a parent of 800 by 600, stretch(10) gives corners (10, 10) and (790, 590), so a size of
    // 780 by 580.
    const Vec2 min = parent_size * rect.anchor_min + rect.offset_min;
    const Vec2 max = parent_size * rect.anchor_max + rect.offset_max;
    return max - min;
}

Vec2 Object::local_center() const {
    if (parent_ == nullptr) {
        return {};
    }
    const Vec2 parent_size = parent_->size();
    const Vec2 half = parent_size * 0.5f;
    // Anchors count from the parent's top left but its frame has its origin at the centre, hence
    // the half taken off. In 800 by 600, zero anchors with offsets (0, 0) and (100, 50) give a
    // centre of (-350, -275).
    const Vec2 min = parent_size * rect.anchor_min + rect.offset_min - half;
    const Vec2 max = parent_size * rect.anchor_max + rect.offset_max - half;
    return (min + max) * 0.5f;
}

Affine Object::world_matrix() const {
    Affine parent_matrix;
    if (parent_ != nullptr) {
        parent_matrix = parent_->world_matrix();
    } else {
        const Vec2 canvas = scene_ != nullptr ? scene_->canvas_size() : Vec2{};
        // Moves the root's origin to the middle of the canvas, whose own origin is the top left
        // corner.
        parent_matrix.tx = canvas.x / 2;
        parent_matrix.ty = canvas.y / 2;
    }
    const Vec2 center = local_center() + transform.position.xy();
    const float radians = transform.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cos_r = std::cos(radians), sin_r = std::sin(radians);
    const float sx = transform.scale.x, sy = transform.scale.y;
    // Scales, then rotates, then moves. With y pointing down, 90 degrees takes (1, 0) to (0, 1), a
    // clockwise turn.
    const Affine local{cos_r * sx, sin_r * sx, -sin_r * sy, cos_r * sy, center.x, center.y};
    return parent_matrix.then(local);
}

Vec3 Object::world_position() const {
    const Vec2 p = world_matrix().apply({0, 0});
    return {p.x, p.y, transform.position.z};
}

void Object::set_world_position(Vec3 world) {
    Affine parent_matrix;
    if (parent_ != nullptr) {
        parent_matrix = parent_->world_matrix();
    }
    const Vec2 in_parent = parent_matrix.inverse().apply(world.xy());
    // world_matrix() adds the anchored centre to `position`, so it is taken off here.
    const Vec2 offset = in_parent - local_center();
    transform.position = {offset.x, offset.y, world.z};
}

RectF Object::world_bounds() const {
    const Affine m = world_matrix();
    const Vec2 half = size() * 0.5f;
    // Rotation can make any corner the outermost, so all four are compared: 100 by 40 turned by 90
    // degrees gives bounds 40 wide and 100 high.
    const Vec2 corners[] = {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}),
                            m.apply({half.x, half.y}), m.apply({-half.x, half.y})};
    float min_x = corners[0].x, max_x = corners[0].x, min_y = corners[0].y, max_y = corners[0].y;
    for (const Vec2& c : corners) {
        min_x = std::min(min_x, c.x);
        max_x = std::max(max_x, c.x);
        min_y = std::min(min_y, c.y);
        max_y = std::max(max_y, c.y);
    }
    return {min_x, min_y, max_x - min_x, max_y - min_y};
}

// Builds a detached copy with neither parent nor scene. Pending destruction is not carried over,
// and the copy has its own liveness token, so references to the original do not follow it.
std::unique_ptr<Object> Object::copy_tree() const {
    auto copy = std::make_unique<Object>(name);
    copy->tag = tag;
    copy->transform = transform;
    copy->rect = rect;
    copy->takes_input = takes_input;
    copy->active_ = active_;
    for (const auto& component : components_) {
        auto cloned = component->clone();
        cloned->owner_ = copy.get();
        // The component's copy brings these flags along; cleared, they let the clone have its own
        // awake() and start().
        cloned->awoken_ = false;
        cloned->started_ = false;
        copy->components_.push_back(std::move(cloned));
    }
    for (const auto& child : children_) {
        auto child_copy = child->copy_tree();
        child_copy->parent_ = copy.get();
        copy->children_.push_back(std::move(child_copy));
    }
    return copy;
}

Object& Object::clone_into(Object& new_parent) const {
    // The copy is finished before it is linked in, so an object can be cloned into itself or its
    // own subtree without copying the copy.
    auto copy = copy_tree();
    Object& ref = *copy;
    copy->parent_ = &new_parent;
    new_parent.children_.push_back(std::move(copy));
    ref.set_scene(new_parent.scene_);
    if (ref.scene_ != nullptr) {
        // Comes after linking and set_scene(), so the scene sees the whole subtree in place.
        ref.scene_->subtree_added(ref);
    }
    return ref;
}

void Object::destroy_later() {
    // Repeated requests queue the object only once.
    if (destroy_pending_) {
        return;
    }
    destroy_pending_ = true;
    if (scene_ != nullptr) {
        scene_->queue_destroy(*this);
    }
}

}  // namespace tt
