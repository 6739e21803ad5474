/*
 * Turns a stored value into text by handing it to a visitor with one overload for each type it
 * handles.
 */
#include "engine/automation/StoreValueText.hpp"

#include <array>
#include <charconv>

namespace tt {

namespace {
struct ValueText {
    std::string operator()(std::int32_t value) const { return std::to_string(value); }
    std::string operator()(float value) const {
        std::array<char, 32> buffer{};
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
        // to_chars writes no terminating zero, so the string ends at the pointer it returns.
        return std::string(buffer.data(), result.ptr);
    }
    std::string operator()(const std::string& value) const { return value; }
};
}  // namespace

std::string store_value_text(const Store::Value& value) {
    return std::visit(ValueText{}, value);
}

}  // namespace tt
