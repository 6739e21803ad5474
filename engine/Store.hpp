#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace tt {

class PlatformLog;

// The persistent key-value store of the player's progress: string keys, 32-bit integer, float
// or string values. A missing key (or one stored with another type) reads as 0, 0.0 or "".
// Reads come from memory; writes go to memory at once and reach the file in one transaction
// at the end of the frame that made them (end_frame), so that a frame's writes land together.
class Store {
public:
    using Value = std::variant<std::int32_t, float, std::string>;

    // Opens (or creates) the store file. A file that cannot be opened or is corrupt is moved
    // aside and a fresh store is started; with an empty path the store lives in memory only.
    static std::unique_ptr<Store> open(const std::filesystem::path& file, PlatformLog& log);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    bool has(std::string_view key) const;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = "") const;

    void set_int(std::string_view key, std::int32_t value);
    void set_float(std::string_view key, float value);
    void set_string(std::string_view key, std::string_view value);

    // Writes what this frame changed in one transaction; does nothing when nothing changed.
    void end_frame();
    // Folds the write-ahead log into the main file; call when the game is idle or closing.
    void checkpoint();

    const std::map<std::string, Value, std::less<>>& all() const { return values_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Impl;
    Store();
    void set(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, Value, std::less<>> dirty_;
    std::filesystem::path file_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
