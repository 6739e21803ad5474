/*
 * Gives each error kind of the second network a fixed upper-case name; a value outside the
 * enumerators falls through the switch to UNKNOWN. The returned views point at string literals, so
 * they stay valid.
 */
#include "engine/ads/SecondAdNetwork.hpp"

namespace tt {

std::string_view error_kind_name(SecondNetworkError kind) {
    switch (kind) {
        case SecondNetworkError::Internal:
            return "INTERNAL_ERROR";
        case SecondNetworkError::InvalidArgument:
            return "INVALID_ARGUMENT";
        case SecondNetworkError::NotInitialized:
            return "NOT_INITIALIZED";
        case SecondNetworkError::NoFill:
            return "NO_FILL";
        case SecondNetworkError::NotReady:
            return "NOT_READY";
        case SecondNetworkError::Timeout:
            return "TIMEOUT";
    }
    return "UNKNOWN";
}

}  // namespace tt
