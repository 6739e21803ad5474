#pragma once

#include <memory>

namespace tt {

// A reference to an object or component that reads as null once its object is destroyed, so
// that game state can hold on to answer cells and tiles without ever touching freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target);  // defined in Object.hpp, where the object's liveness token is known

    T* get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::weak_ptr<void> alive_;
    T* target_ = nullptr;
};

}  // namespace tt
