#include "tools/devserver/Fault.hpp"

namespace devserver {

std::optional<Fault> parse_fault(std::string_view name) {
    if (name == "404") {
        return Fault::not_found;
    }
    if (name == "drop") {
        return Fault::drop;
    }
    if (name == "stall") {
        return Fault::stall;
    }
    if (name == "truncate") {
        return Fault::truncate;
    }
    if (name == "huge") {
        return Fault::huge;
    }
    return std::nullopt;
}

}  // namespace devserver
