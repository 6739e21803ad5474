/*
 * Collects log messages through a receiver registered on waking, and hands out filtered views that
 * read the growing list in place. HandleLog appends, a view's iterator walks by index and passes
 * over unwanted types, and the destructor takes the receiver back.
 */
#include "game/diagnostics/Logger.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "game/state/GameSession.hpp"

namespace game {

void Logger::TypeView::iterator::skip() {
    const auto& list = *view_->list_;
    // Stops at the next wanted entry or at the list's size. If only entry 1 of three matches,
    // begin() lands on 1 and the next step on 3, which equals end().
    while (index_ < list.size() && !view_->wanted(list[index_].Type)) {
        ++index_;
    }
}

bool Logger::TypeView::wanted(tt::LogType type) const {
    // An empty type list matches nothing, so such a view is empty.
    return std::find(types_.begin(), types_.end(), type) != types_.end();
}

// A copy (a cloned template) starts with its own empty list and registers itself when it wakes.
Logger::Logger(const Logger&) : tt::ComponentOf<Logger>() {}

Logger::~Logger() {
    // The id stays 0 until awake() registers. The receiver holds this object's address, so it must
    // not outlive it.
    if (receiver_id_ != 0 && log_ != nullptr) {
        log_->remove_receiver(receiver_id_);
    }
}

Logger* Logger::Instance() {
    GameSession* session = GameSession::of_current_scene();
    return session != nullptr ? session->logger.get() : nullptr;
}

void Logger::awake() {
    GameSession& session = GameSession::of(object());
    // A later keeper leaves the first in place but still collects into its own list.
    if (!session.logger) {
        session.logger = this;
    }
    log_ = &session.log();
    receiver_id_ =
        log_->add_receiver([this](const std::string& message, const std::string& stack,
                                  tt::LogType type) { HandleLog(message, stack, type); });
}

void Logger::HandleLog(const std::string& logString, const std::string& stackTrace,
                       tt::LogType type) {
    m_LogList.push_back({type, logString, stackTrace});
}

Logger::TypeView Logger::GetLogByType(std::initializer_list<tt::LogType> types) const {
    return GetLogByType(std::vector<tt::LogType>(types));
}

Logger::TypeView Logger::GetLogByType(std::vector<tt::LogType> types) const {
    return TypeView(&m_LogList, std::move(types));
}

}  // namespace game
