#pragma once

#include "engine/core/Math.hpp"

// The game's look, shared by every layout so that the screens read as one product.
namespace game::theme {

inline constexpr tt::Color background_top{38, 70, 140, 255};
inline constexpr tt::Color background_bottom{22, 30, 72, 255};
inline constexpr tt::Color panel{255, 255, 255, 235};
inline constexpr tt::Color panel_text{40, 44, 70, 255};
inline constexpr tt::Color accent{255, 190, 40, 255};  // play buttons, coins
inline constexpr tt::Color accent_dark{214, 130, 20, 255};
// Words and signs on a yellow control: white there reads at under 2:1, this at over 7:1.
inline constexpr tt::Color on_accent_text{92, 52, 0, 255};
inline constexpr tt::Color positive{88, 190, 90, 255};
inline constexpr tt::Color negative{220, 80, 80, 255};
inline constexpr tt::Color light_text{255, 255, 255, 255};
inline constexpr tt::Color muted_text{200, 210, 235, 255};
inline constexpr tt::Color overlay{0, 0, 0, 170};

// The portrait canvas every layout places its objects on, in canvas pixels: the engine's own
// canvas, which the window and a screenshot scale.
inline constexpr float canvas_width = 1080.0f;
inline constexpr float canvas_height = 1920.0f;

inline constexpr float title_size = 84.0f;
inline constexpr float heading_size = 60.0f;
inline constexpr float body_size = 44.0f;
inline constexpr float small_size = 34.0f;
inline constexpr float corner = 36.0f;

}  // namespace game::theme
