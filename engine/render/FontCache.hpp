#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <string>
#include <unordered_map>

#include "engine/platform/SdlPtr.hpp"

namespace tt {

// The game's font, opened once per pixel size. A font file that cannot be opened is found at
// construction and reported through error(); texts are then skipped rather than crashing.
class FontCache {
public:
    explicit FontCache(std::filesystem::path file);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    // The font at this pixel size; null when the file cannot be opened.
    TTF_Font* at(int pixel_size);
    // Why texts cannot be drawn; empty when the font opened.
    const std::string& error() const { return error_; }

private:
    std::filesystem::path file_;
    std::string error_;
    bool ttf_ready_ = false;
    std::unordered_map<int, SdlPtr<TTF_Font>> fonts_;
};

}  // namespace tt
