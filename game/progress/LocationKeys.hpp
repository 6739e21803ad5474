#pragma once

#include <string>

// The store keys of a location's completion, replay and pack download, by location number 1 to
// 11 (its question index and star count keys come with GlobalScript).
namespace game::location_keys {

inline std::string complited(int loc) {
    return "loc" + std::to_string(loc) + "_complited";
}
inline std::string agane(int loc) {
    return "loc" + std::to_string(loc) + "_agane";
}
inline std::string download(int loc) {
    return "loc" + std::to_string(loc) + "_download";
}

}  // namespace game::location_keys
