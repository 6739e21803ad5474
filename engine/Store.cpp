/*
 * Serves typed values from memory and passes changes on to the database. Opening fills values_
 * from the file; a setter then updates both values_ and dirty_, and end_frame() hands dirty_ over
 * as one batch. Without a database the same calls work on memory alone.
 */
#include "engine/Store.hpp"

#include "engine/StoreDatabase.hpp"

namespace tt {

Store::Store() = default;
// A store dropped between frames still writes what it was given.
Store::~Store() {
    end_frame();
}

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, PlatformLog& log) {
    std::unique_ptr<Store> store(new Store());
    store->file_ = file;
    if (!file.empty()) {
        store->database_ = StoreDatabase::open(file, log, store->values_);
    }
    return store;
}

template <class T>
const T* Store::find(std::string_view key) const {
    auto it = values_.find(key);
    // get_if gives null for a value of another type, so the getters fall back just as for a
    // missing key.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Store::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t Store::get_int(std::string_view key, std::int32_t fallback) const {
    const auto* value = find<std::int32_t>(key);
    return value ? *value : fallback;
}

float Store::get_float(std::string_view key, float fallback) const {
    const auto* value = find<float>(key);
    return value ? *value : fallback;
}

std::string Store::get_string(std::string_view key, std::string_view fallback) const {
    const auto* value = find<std::string>(key);
    return value ? *value : std::string(fallback);
}

void Store::set(std::string_view key, Value value) {
    // Copies here because the next line moves the value away.
    values_.insert_or_assign(std::string(key), value);
    dirty_.insert_or_assign(std::string(key), std::move(value));
}
void Store::set_int(std::string_view key, std::int32_t value) {
    set(key, value);
}
void Store::set_float(std::string_view key, float value) {
    set(key, value);
}
void Store::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

void Store::end_frame() {
    if (dirty_.empty()) {
        return;
    }
    // A failed write leaves dirty_ intact, so the next call retries it with newer values laid over
    // older ones. With no database there is nothing to retry.
    if (!database_ || database_->write(dirty_)) {
        dirty_.clear();
    }
}

void Store::checkpoint() {
    if (database_) {
        database_->checkpoint();
    }
}

std::uint64_t Store::transactions() const {
    // Failed attempts count too, as write() increments the number before it begins.
    return database_ ? database_->transactions() : 0;
}

}  // namespace tt
