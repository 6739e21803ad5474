#include <sqlite3.h>

#include <utility>

#include "engine/store/StoreCheckpointer.hpp"

// A browser page without threads folds the log on the main thread at each request. The store
// lives in the page's memory there (the browser keeps a copy of it), so a checkpoint costs no
// disk wait.
namespace tt {

StoreCheckpointer::StoreCheckpointer(std::filesystem::path file) : file_(std::move(file)) {}

StoreCheckpointer::~StoreCheckpointer() {
    sqlite3_close(main_thread_db_);
}

void StoreCheckpointer::request() {
    if (std::optional<std::string> failure = fold(main_thread_db_)) {
        failure_ = std::move(failure);
    }
}

std::optional<std::string> StoreCheckpointer::take_failure() {
    return std::exchange(failure_, std::nullopt);
}

}  // namespace tt
