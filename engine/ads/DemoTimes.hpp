#pragma once

// How long the demo ad networks take to answer, in seconds: about what a phone on a good
// network sees.
namespace tt::demo_times {

inline constexpr double start = 0.3;  // an SDK's initialisation
inline constexpr double load = 1.0;   // loading one video

}  // namespace tt::demo_times
