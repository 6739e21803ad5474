// Placeholder in-memory store until the SQLite back end lands.
#include "engine/Store.hpp"

namespace tt {

struct Store::Impl {};

Store::Store() = default;
Store::~Store() = default;

std::unique_ptr<Store> Store::open(const std::filesystem::path& file, PlatformLog&) {
    std::unique_ptr<Store> store(new Store());
    store->file_ = file;
    return store;
}

bool Store::has(std::string_view key) const { return values_.find(key) != values_.end(); }

std::int32_t Store::get_int(std::string_view key, std::int32_t fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::int32_t>(&it->second)) return *v;
    return fallback;
}

float Store::get_float(std::string_view key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string Store::get_string(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(fallback);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(fallback);
}

void Store::set(std::string_view key, Value value) {
    values_.insert_or_assign(std::string(key), value);
    dirty_.insert_or_assign(std::string(key), std::move(value));
}
void Store::set_int(std::string_view key, std::int32_t value) { set(key, value); }
void Store::set_float(std::string_view key, float value) { set(key, value); }
void Store::set_string(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}
void Store::end_frame() { dirty_.clear(); }
void Store::checkpoint() {}

}  // namespace tt
