#pragma once

#include <initializer_list>
#include <iterator>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/PlatformLog.hpp"
#include "game/diagnostics/Log.hpp"

namespace game {

// Keeps every message written to the platform log during a run, oldest first, for inspection.
// Nothing in the game reads it back; messages logged before the keeper first runs are not kept.
class Logger : public tt::ComponentOf<Logger> {
public:
    // A live, filtered view of the collected messages: each walk starts afresh, so messages
    // that arrived before the walk began are included.
    class TypeView {
    public:
        class iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Log;
            using difference_type = std::ptrdiff_t;
            using pointer = const Log*;
            using reference = const Log&;

            iterator(const TypeView* view, std::size_t index) : view_(view), index_(index) {
                skip();
            }
            reference operator*() const { return (*view_->list_)[index_]; }
            pointer operator->() const { return &**this; }
            iterator& operator++() {
                ++index_;
                skip();
                return *this;
            }
            iterator operator++(int) {
                iterator before = *this;
                ++*this;
                return before;
            }
            friend bool operator==(const iterator& a, const iterator& b) {
                return a.index_ == b.index_;
            }

        private:
            void skip();
            const TypeView* view_;
            std::size_t index_;
        };

        iterator begin() const { return {this, 0}; }
        iterator end() const { return {this, list_->size()}; }

    private:
        friend class Logger;
        TypeView(const std::vector<Log>* list, std::vector<tt::LogType> types)
            : list_(list), types_(std::move(types)) {}
        bool wanted(tt::LogType type) const;
        const std::vector<Log>* list_;
        std::vector<tt::LogType> types_;
    };

    Logger() = default;
    Logger(const Logger& other);
    ~Logger() override;

    // The log keeper of the scene on show: the first one to wake there (the run's session holds
    // it), none in the splash scene or once it is gone.
    static Logger* Instance();

    const std::vector<Log>& LogList() const { return m_LogList; }
    void HandleLog(const std::string& logString, const std::string& stackTrace, tt::LogType type);
    TypeView GetLogByType(std::initializer_list<tt::LogType> types) const;
    TypeView GetLogByType(std::vector<tt::LogType> types) const;

    void awake() override;

private:
    std::vector<Log> m_LogList;
    int receiver_id_ = 0;
    tt::PlatformLog* log_ = nullptr;  // the run's log it hears, which outlives every scene
};

}  // namespace game
