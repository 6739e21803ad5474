#include <emscripten.h>

#include <utility>

#include "engine/store/DataDirLock.hpp"

// In a browser page the data folder lives in the page's memory, so two tabs of the same origin
// each have a copy of the store the browser keeps, and the one that saves last would write over
// the other's progress. The page holds a Web Lock named after the folder from its start to its
// end (shell.html asks for it before the game starts, without waiting): the tab that holds it
// writes the folder, a second tab plays from a snapshot, as a second copy on a desktop does.
namespace tt {

namespace {

// 1: this page holds the folder's lock; 0: another tab does; -1: the page asked for none.
EM_JS(int, page_store_lock, (const char* folder), {
    const locks = window.toontiles && window.toontiles.storeLocks;
    const state = locks ? locks[UTF8ToString(folder)] : undefined;
    return state == 'held' ? 1 : state == 'other' ? 0 : -1;
});

}  // namespace

DataDirLock::DataDirLock(State state, std::string why) : state_(state), why_(std::move(why)) {}

// The page's Web Lock is named after the folder alone: it has no lock file.
DataDirLock DataDirLock::acquire(const std::filesystem::path& folder, std::string_view) {
    switch (page_store_lock(folder.c_str())) {
        case 1:
            return DataDirLock(State::held, "");
        case 0:
            return DataDirLock(State::held_by_other, "another tab of this browser");
        default:
            return DataDirLock(State::unavailable, "the page holds no lock for it");
    }
}

// The page's lock goes with the page: no descriptor is ever held here.
void DataDirLock::close_all() {
    folder_fd_ = -1;
    file_fd_ = -1;
}

DataDirLock::~DataDirLock() = default;

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : state_(other.state_),
      why_(std::move(other.why_)),
      lock_file_problem_(std::move(other.lock_file_problem_)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
    state_ = other.state_;
    why_ = std::move(other.why_);
    lock_file_problem_ = std::move(other.lock_file_problem_);
    return *this;
}

}  // namespace tt
