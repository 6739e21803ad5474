#pragma once

#include <string>

#include "engine/store/Store.hpp"

namespace tt {

// A stored value as a person would write it: integers in decimal, floats in their shortest
// exact form (300.0f is "300", 0.1f is "0.1"), strings as they are. Scripts compare against it
// and the store dump prints it.
std::string store_value_text(const Store::Value& value);

}  // namespace tt
