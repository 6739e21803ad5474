#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Key.hpp"
#include "engine/core/Routine.hpp"

namespace tt {

class Object;

// A piece of behaviour or looks attached to an object. The hooks run in this order:
// awake() once for every object of a scene before any start(); on_enable() each time the object
// becomes active; start() once, before the object's first frame step; update() every frame
// while the object is active.
class Component {
public:
    virtual ~Component() = default;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void on_enable() {}

    // Pointer input. A component that handles either makes its object a tap target.
    virtual bool handles_pointer() const { return false; }
    virtual void on_pointer_down() {}
    virtual void on_pointer_up() {}
    virtual void on_pointer_cancel() {}  // the pointer went up elsewhere
    // Whether the press acts the moment the pointer goes down (its pressed look then flashes
    // briefly instead of lasting while the pointer is held).
    virtual bool acts_on_down() const { return false; }

    // Keyboard input that no focused text field took, told to every component that handles it
    // while its object is shown: typed text (UTF-8, one character or an input method's whole
    // word) and the keys of Key.
    virtual bool handles_keys() const { return false; }
    virtual void on_text(std::string_view /*utf8*/) {}
    virtual void on_key(Key /*key*/) {}

    // Cloning a template copies each component; pointers to other objects are copied as they are.
    virtual std::unique_ptr<Component> clone() const = 0;

    Object& object() const { return *owner_; }

    // Runs the routine on the main thread until its first wait; it then resumes in later frames
    // and ends when this object is deactivated or destroyed.
    void start_routine(Routine routine);

private:
    friend class Object;
    friend class Scene;
    Object* owner_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
};

// Base for components: gives each one its clone() from its copy constructor.
template <class Derived>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace tt
