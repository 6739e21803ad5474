/*
 * Joins an entry's type name, message and stack trace into one text; an empty trace leaves the
 * line break at the end.
 */
#include "game/diagnostics/Log.hpp"

namespace game {

std::string Log::ToString() const {
    return std::string(tt::log_type_name(Type)) + " : " + Message + "\n" + StackTrace;
}

}  // namespace game
