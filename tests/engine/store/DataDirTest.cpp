/*
 * Checks which folder default_data_dir() picks for a given environment. Each case pins HOME to
 * /home/player, sets or removes XDG_DATA_HOME and compares the result: an absolute path is used
 * with the game's name added, while an unset, empty or relative one falls back to .local/share
 * under HOME.
 */
#include "engine/store/DataDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable (or removes it, for nullopt) while it lives.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied at once, because the setenv() or unsetenv() below may overwrite the text that
            // getenv() points to.
            old_ = old;
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the test passes string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

struct DirCase {
    const char* name;
    std::optional<std::string> xdg_data_home;
    const char* expected;
};

class DefaultDataDir : public testing::TestWithParam<DirCase> {};

TEST_P(DefaultDataDir, FollowsTheXdgRules) {
    ScopedEnv home("HOME", "/home/player");
    ScopedEnv data("XDG_DATA_HOME", GetParam().xdg_data_home);
    EXPECT_EQ(tt::default_data_dir("toontiles"), std::filesystem::path(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultDataDir,
    testing::Values(DirCase{"xdg_set", "/data/player", "/data/player/toontiles"},
                    DirCase{"xdg_unset", std::nullopt, "/home/player/.local/share/toontiles"},
                    DirCase{"xdg_empty", "", "/home/player/.local/share/toontiles"},
                    DirCase{"xdg_relative", "data", "/home/player/.local/share/toontiles"}),
    [](const auto& test) { return std::string{test.param.name}; });

}  // namespace
