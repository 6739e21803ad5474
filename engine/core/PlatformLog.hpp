#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tt {

enum class LogType { Error, Assert, Warning, Log, Exception };

std::string_view log_type_name(LogType type);

// The platform log: info, warning and error lines go to stderr (unless quiet) and to every
// registered receiver, with the message type and a stack trace (empty here).
class PlatformLog {
public:
    using Receiver =
        std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    void info(std::string_view message) { write(LogType::Log, message); }
    void warning(std::string_view message) { write(LogType::Warning, message); }
    void error(std::string_view message) { write(LogType::Error, message); }
    void write(LogType type, std::string_view message, std::string_view stack = "");

    // Returns an id for remove_receiver.
    int add_receiver(Receiver receiver);
    void remove_receiver(int id);
    void set_quiet(bool quiet) { quiet_ = quiet; }

private:
    struct Registered {
        int id;
        Receiver receiver;
    };
    std::vector<Registered> receivers_;
    int next_id_ = 1;
    bool quiet_ = false;
};

}  // namespace tt
