#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "engine/Picture.hpp"

namespace tt {

class PlatformLog;

// The pictures that ship with the game, found by resource path under the content folder:
// "Photo/Лого" is content/Photo/Лого.png (or .jpg). Each is decoded once and kept; a missing or
// undecodable file gives no picture and a log line.
class Resources {
public:
    Resources(std::filesystem::path content_root, PlatformLog& log);

    PictureRef picture(std::string_view path);
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path font_file() const { return root_ / "fonts" / "game.ttf"; }

private:
    std::filesystem::path root_;
    PlatformLog& log_;
    std::map<std::string, PictureRef, std::less<>> cache_;  // misses are cached as null
};

}  // namespace tt
