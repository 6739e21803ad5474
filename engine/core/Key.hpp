#pragma once

namespace tt {

// The keys the game reacts to. Letters, digits and spaces arrive as typed text instead, so that
// a keyboard layout of any alphabet types its own letters.
enum class Key { Backspace, Escape };

}  // namespace tt
