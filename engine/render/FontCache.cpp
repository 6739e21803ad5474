#include "engine/render/FontCache.hpp"

namespace tt {

namespace {
constexpr int probe_size = 32;
}  // namespace

FontCache::FontCache(std::filesystem::path file) : file_(std::move(file)) {
    if (TTF_Init() != 0) {
        error_ = std::string("cannot start the font library: ") + TTF_GetError();
        return;
    }
    ttf_ready_ = true;
    // Open one size now, so that a missing or broken font is known before the first frame.
    if (at(probe_size) == nullptr) {
        error_ = "cannot open font " + file_.string() + ": " + TTF_GetError();
    }
}

FontCache::~FontCache() {
    fonts_.clear();
    if (ttf_ready_) {
        TTF_Quit();
    }
}

TTF_Font* FontCache::at(int pixel_size) {
    if (!ttf_ready_ || pixel_size <= 0) {
        return nullptr;
    }
    auto found = fonts_.find(pixel_size);
    if (found != fonts_.end()) {
        return found->second.get();
    }
    // A failure is kept too (as null), so a bad file is not reopened every frame.
    if (!error_.empty()) {
        return nullptr;
    }
    SdlPtr<TTF_Font> font(TTF_OpenFont(file_.c_str(), pixel_size));
    TTF_Font* raw = font.get();
    fonts_.emplace(pixel_size, std::move(font));
    return raw;
}

}  // namespace tt
