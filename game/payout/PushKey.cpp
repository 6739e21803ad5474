#include "game/payout/PushKey.hpp"

#include <random>
#include <string_view>

namespace game {

namespace {
constexpr std::string_view alphabet =
    "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}  // namespace

PushKey::PushKey() = default;

std::string PushKey::next(std::int64_t epoch_milliseconds) {
    if (epoch_milliseconds == last_time_) {
        // Carry the increment through the random part; it wraps only after 64^12 keys in one
        // millisecond.
        std::size_t i = random_.size();
        while (i > 0 && random_[i - 1] == 63) {
            random_[--i] = 0;
        }
        if (i > 0) {
            ++random_[i - 1];
        }
    } else {
        // Random from the device, not the game's seeded random numbers: keys of two players,
        // or of two runs of one test, must not meet.
        std::random_device entropy;
        std::uniform_int_distribution<int> digit(0, 63);
        for (int& r : random_) {
            r = digit(entropy);
        }
    }
    last_time_ = epoch_milliseconds;

    std::string key(length, '-');
    std::int64_t time = epoch_milliseconds;
    for (std::size_t i = 8; i > 0; --i) {
        key[i - 1] = alphabet[static_cast<std::size_t>(time % 64)];
        time /= 64;
    }
    for (std::size_t i = 0; i < random_.size(); ++i) {
        key[8 + i] = alphabet[static_cast<std::size_t>(random_[i])];
    }
    return key;
}

}  // namespace game
