#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/core/Component.hpp"

namespace tt {

// Named boolean flags. The game only sets and reads flags; the scene decides what each flag
// plays by binding a handler that runs whenever the flag's value changes.
class Animator : public ComponentOf<Animator> {
public:
    using Handler = std::function<void(bool value)>;

    void set_bool(std::string_view flag, bool value);
    bool get_bool(std::string_view flag) const;
    void bind(std::string flag, Handler handler) {
        handlers_[std::move(flag)] = std::move(handler);
    }
    const std::map<std::string, bool, std::less<>>& flags() const { return flags_; }

private:
    std::map<std::string, bool, std::less<>> flags_;
    std::map<std::string, Handler, std::less<>> handlers_;
};

}  // namespace tt
