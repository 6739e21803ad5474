#pragma once

#include <atomic>
#include <optional>
#include <string_view>

namespace devserver {

// How the server spoils one answer, to play the download's failures by hand and in tests.
enum class Fault {
    none,
    not_found,  // "404": answers 404 Not Found
    drop,       // "drop": announces the length, then closes the connection before any byte
    stall,      // "stall": sends a little, then nothing, holding the connection open
    truncate,   // "truncate": announces the length, sends half, then closes
    huge,       // "huge": a chunked body without a length that never ends
};

std::optional<Fault> parse_fault(std::string_view name);

// Holds a stalled answer's thread until the server stops (or half an hour has passed).
void hold_until_stopped(const std::atomic<bool>& stopping);

}  // namespace devserver
