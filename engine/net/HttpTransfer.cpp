/*
 * Turns the worker's byte counts into a fraction, capped at 1 if more arrives than announced.
 */
#include "engine/net/HttpTransfer.hpp"

#include <algorithm>

namespace tt {

float HttpTransfer::progress() const {
    const std::uint64_t total = expected();
    if (total == 0) {
        return 0.0f;
    }
    return static_cast<float>(std::min(received(), total)) / static_cast<float>(total);
}

}  // namespace tt
