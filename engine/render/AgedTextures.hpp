#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/platform/SdlPtr.hpp"

namespace tt {

// Textures kept by a key while they are drawn: one not drawn for a while is dropped, and they
// are kept under a byte bound, so that a tween passing through many sizes leaves nothing behind.
// Each texture kept has a number of its own, never given to another one.
template <class Key, class Hash>
class AgedTextures {
public:
    struct Kept {
        SdlPtr<SDL_Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t last_frame = 0;
        std::uint64_t number = 0;
    };

    explicit AgedTextures(std::size_t max_bytes) : max_bytes_(max_bytes) {}

    // The texture kept for `key`, now counted as drawn this frame; null when there is none.
    const Kept* find(const Key& key) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) {
            return nullptr;
        }
        found->second.last_frame = frame_;
        return &found->second;
    }
    // Whether `bytes` more stay within the bound, once the textures not drawn this frame are
    // dropped if they must be.
    bool make_room(std::size_t bytes) {
        if (bytes_ + bytes > max_bytes_) {
            drop_unused_since(frame_);
        }
        return bytes_ + bytes <= max_bytes_;
    }
    const Kept& keep(const Key& key, SdlPtr<SDL_Texture> texture, std::size_t bytes) {
        bytes_ += bytes;
        return entries_.insert_or_assign(key, Kept{std::move(texture), bytes, frame_, ++kept_})
            .first->second;
    }
    // Once a frame: drops the textures not drawn for `idle_frames` frames.
    void end_frame() {
        ++frame_;
        if (frame_ % idle_frames == 0) {
            drop_unused_since(frame_ - idle_frames);
        }
    }
    void clear() {
        entries_.clear();
        bytes_ = 0;
    }
    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return entries_.size(); }
    // How many textures have been kept so far (a count that fits the browser build's 32-bit
    // size_t; the 64-bit counter only orders the textures by age).
    std::size_t kept() const { return static_cast<std::size_t>(kept_); }

private:
    static constexpr std::uint64_t idle_frames = 120;

    void drop_unused_since(std::uint64_t frame) {
        std::erase_if(entries_, [&](const auto& item) {
            if (item.second.last_frame >= frame) {
                return false;
            }
            bytes_ -= item.second.bytes;
            return true;
        });
    }

    std::size_t max_bytes_;
    std::unordered_map<Key, Kept, Hash> entries_;
    std::uint64_t frame_ = 0;
    std::size_t bytes_ = 0;
    std::uint64_t kept_ = 0;
};

}  // namespace tt
