#include "engine/Resources.hpp"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/PlatformLog.hpp"

namespace tt {

Resources::Resources(std::filesystem::path content_root, PlatformLog& log)
    : root_(std::move(content_root)), log_(log) {}

PictureRef Resources::picture(std::string_view path) {
    if (auto it = cache_.find(path); it != cache_.end()) {
        return it->second;
    }
    PictureRef result;
    const std::filesystem::path base = root_ / std::filesystem::u8path(path);
    bool found = false;
    for (const char* extension : {".png", ".jpg", ".jpeg"}) {
        std::filesystem::path file = base;
        file += extension;
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            continue;
        }
        found = true;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        std::string why;
        result = Picture::decode(std::as_bytes(std::span(bytes)), std::string(path), &why);
        if (!result) {
            log_.warning("resources: cannot decode " + file.string() + ": " + why);
        }
        break;
    }
    if (!found) {
        log_.warning("resources: no picture at " + std::string(path));
    }
    cache_.emplace(std::string(path), result);
    return result;
}

}  // namespace tt
