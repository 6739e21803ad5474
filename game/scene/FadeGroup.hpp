#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

namespace game {

// Images and labels with the colours the layout gave them, so that they can fade as one and
// come back exactly as built. The scene's fades (an overlay's exit, a popup closing, a tile's
// panels following its letter) are made of these.
class FadeGroup {
public:
    FadeGroup() = default;

    // Every image and label of the subtree.
    static FadeGroup of(tt::Object& root) {
        FadeGroup group;
        root.visit([&group](tt::Object& o) {
            if (auto* image = o.get<tt::Image>()) {
                group.add(*image);
            }
            if (auto* text = o.get<tt::Text>()) {
                group.add(*text);
            }
        });
        return group;
    }

    void add(tt::Image& image) {
        images_.push_back({&image, image.color, image.gradient_bottom, image.outline});
    }
    void add(tt::Text& text) { labels_.push_back({&text, text.color}); }

    // 1 shows the group as built, 0 makes it transparent.
    void apply(float opacity) const {
        auto faded = [opacity](tt::Color built) {
            return built.with_alpha(
                static_cast<std::uint8_t>(static_cast<float>(built.a) * opacity));
        };
        for (const BuiltImage& built : images_) {
            built.image->color = faded(built.color);
            built.image->gradient_bottom = faded(built.gradient_bottom);
            built.image->outline = faded(built.outline);
        }
        for (const BuiltLabel& built : labels_) {
            built.text->color = faded(built.color);
        }
    }

private:
    struct BuiltImage {
        tt::Image* image;
        tt::Color color;
        tt::Color gradient_bottom;
        tt::Color outline;
    };
    struct BuiltLabel {
        tt::Text* text;
        tt::Color color;
    };
    std::vector<BuiltImage> images_;
    std::vector<BuiltLabel> labels_;
};

}  // namespace game
