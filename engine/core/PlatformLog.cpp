/*
 * Fans each message out to stderr and to the registered receivers, in registration order. Quiet
 * mode silences only stderr; receivers still run.
 */
#include "engine/core/PlatformLog.hpp"

#include <algorithm>
#include <cstdio>

namespace tt {

std::string_view log_type_name(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void PlatformLog::write(LogType type, std::string_view message, std::string_view stack) {
    if (!quiet_) {
        // Assert and Exception have no level of their own and print as "error".
        const char* level = type == LogType::Log       ? "info"
                            : type == LogType::Warning ? "warning"
                                                       : "error";
        // The precision bounds the print, since a string_view need not end in a null byte.
        std::fprintf(stderr, "%s: %.*s\n", level, static_cast<int>(message.size()), message.data());
    }
    const std::string text(message);
    const std::string trace(stack);
    // A receiver may register or remove receivers; walk a copy.
    const auto receivers = receivers_;
    // A receiver removed during this walk still gets the current message; one added is not called
    // for it.
    for (const auto& registered : receivers) {
        registered.receiver(text, trace, type);
    }
}

int PlatformLog::add_receiver(Receiver receiver) {
    // Ids count up and are not reissued on removal, so a stale id matches nothing.
    const int id = next_id_++;
    receivers_.push_back({id, std::move(receiver)});
    return id;
}

void PlatformLog::remove_receiver(int id) {
    std::erase_if(receivers_, [id](const Registered& r) { return r.id == id; });
}

}  // namespace tt
