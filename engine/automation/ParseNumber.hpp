#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace tt {

// The number the whole text spells (no sign prefix "+", no blanks, nothing after it), in the C
// locale whatever the process's locale; none for anything else.
template <class Number>
std::optional<Number> parse_number(std::string_view text) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace tt
