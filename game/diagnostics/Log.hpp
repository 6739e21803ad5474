#pragma once

#include <string>

#include "engine/core/PlatformLog.hpp"

namespace game {

// One collected log message.
struct Log {
    tt::LogType Type = tt::LogType::Log;
    std::string Message;
    std::string StackTrace;

    // "<type> : <message>\n<stack trace>"
    std::string ToString() const;
};

}  // namespace game
