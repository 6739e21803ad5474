#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game {

// Makes keys of the form the realtime database gives to pushed records: 20 characters, the
// first 8 the time in milliseconds and the other 12 random, from an alphabet whose character
// order is the byte order, so that keys sort by the time they were made. Two keys made in the
// same millisecond keep their order too: the second one's random part is the first one's plus
// one. A key is made once per record and kept with it, so that sending the record again under
// its key writes the same place.
class PushKey {
public:
    PushKey();
    std::string next(std::int64_t epoch_milliseconds);

    static constexpr std::size_t length = 20;

private:
    std::array<int, 12> random_{};
    std::int64_t last_time_ = -1;
};

}  // namespace game
