#pragma once

#include <ostream>

namespace tt {
class Engine;
class Store;
}  // namespace tt

// What a run leaves to look at when it ends (--list-objects, --dump-store).

// The live object trees (the scene's, then the objects kept across scenes, each after a line
// starting with "#"), one object a line, indented by depth:
//   go_location_screen on tap @390,1210 300x120 "Play"
// (name, active flag, "tap" when it takes the pointer, canvas bounds, its own label's text).
void print_object_tree(tt::Engine& engine, std::ostream& out);

// Every stored key and its value as one JSON object, keys in order.
void print_store_json(const tt::Store& store, std::ostream& out);
