#pragma once

#include <string>

namespace game {

// The file name of location N's pack (2 to 10): the last part of its download address, the
// name the pack tool writes and the local server serves.
inline std::string pack_file_name(int location) {
    return "loc" + std::to_string(location) + ".zip";
}

}  // namespace game
