#pragma once

#include <optional>
#include <string>

namespace game {

// Where the packs of locations 2 to 10 are downloaded from. Each address is a build setting,
// used unchanged. For one run, a base address can stand in for all nine (a test server, a
// publisher's staging server; RunConfig::packs_url): the pack of location N is then base + "/" +
// its file name.
class PackAddresses {
public:
    static std::string of(int location, const std::optional<std::string>& base);
};

}  // namespace game
