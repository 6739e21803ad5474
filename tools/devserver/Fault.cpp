/*
 * Turns a fault's name into its value, and parks the thread of a stalled answer.
 */
#include "tools/devserver/Fault.hpp"

#include <chrono>
#include <thread>

namespace devserver {

// An unknown name gives no value, and so does "none".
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

// Polls the flag, so a stop is noticed within about 50 ms; the steady clock keeps the limit
// independent of system time changes.
void hold_until_stopped(const std::atomic<bool>& stopping) {
    using namespace std::chrono_literals;
    const auto until = std::chrono::steady_clock::now() + 30min;
    while (!stopping && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(50ms);
    }
}

}  // namespace devserver
