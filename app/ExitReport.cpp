/*
 * Writes the end-of-run reports: the object trees as indented text and the store as JSON. The
 * trees are walked depth first, a parent before its children, and store values are converted one
 * by one according to the type they hold.
 */
#include "app/ExitReport.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.hpp"
#include "engine/automation/StoreValueText.hpp"
#include "engine/ui/Text.hpp"

namespace {

// Rounds to the nearest whole number, halves away from zero: 389.5 prints as 390.
std::string whole(float value) {
    return std::to_string(std::lround(value));
}

// Objects that are off are printed as well, and so are their children; the flag is the object's
// own, whatever its parents say.
void print_object(const tt::Object& object, int depth, std::ostream& out) {
    const tt::RectF bounds = object.world_bounds();
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name
        << (object.active_self() ? " on" : " off")
        << (tt::Engine::takes_pointer(object) ? " tap" : "") << " @" << whole(bounds.x) << ","
        << whole(bounds.y) << " " << whole(bounds.w) << "x" << whole(bounds.h);
    if (const auto* label = object.get<tt::Text>()) {
        out << " \"" << label->text << "\"";
    }
    out << "\n";
    for (const auto& child : object.children()) {
        print_object(*child, depth + 1, out);
    }
}

nlohmann::json to_json(const tt::Store::Value& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        return *text;
    }
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    // Through its shortest text, so that 0.1f prints as 0.1 and not as the double nearest it.
    const std::string text = tt::store_value_text(value);
    // Parsing the text "0.1" gives the double that prints as 0.1, and from_chars ignores the
    // locale, so a decimal comma cannot get in the way.
    double number = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

}  // namespace

void print_object_tree(tt::Engine& engine, std::ostream& out) {
    // Without a current scene only the kept objects are printed.
    if (tt::Scene* scene = engine.scene()) {
        out << "# scene " << scene->name() << "\n";
        print_object(scene->root(), 0, out);
    }
    out << "# kept across scenes\n";
    print_object(engine.persistent().root(), 0, out);
}

void print_store_json(const tt::Store& store, std::ostream& out) {
    nlohmann::json all = nlohmann::json::object();
    for (const auto& [key, value] : store.all()) {
        all[key] = to_json(value);
    }
    // Bytes that are not valid UTF-8 are replaced; by default the library would throw on them and
    // the report would be lost.
    out << all.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
}
