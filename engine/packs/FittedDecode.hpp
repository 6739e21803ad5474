#pragma once

#include <cstddef>
#include <span>
#include <string>

#include "engine/packs/PictureHeader.hpp"

struct SDL_Surface;

namespace tt {

// How many times smaller than `width` x `height` a picture can be decoded and still cover what
// fitting it into `box_w` x `box_h` (its shape kept) leaves: 1 for a picture that fits already,
// or when there is no box (zero).
int decode_reduction(int width, int height, int box_w, int box_h);

// Decodes a pack's PNG or JPEG, whose header has been read, to about the size it is shown at
// (decode_reduction): a JPEG by its decoder's own scaling (a half, a quarter or an eighth), a PNG
// row by row, each block of rows averaged into one as it comes, so that the full-size pixels of
// a picture far larger than its box never exist (an interlaced PNG, whose rows come in several
// passes, is the exception). Print inks come out as light. Gives 32-bit RGBA pixels, or null with
// the reason in *why; the size in the header must be the size the decoder finds. Runs on any
// thread.
SDL_Surface* decode_fitted(std::span<const std::byte> encoded, const PictureHeader& header,
                           int box_w, int box_h, std::string* why);

}  // namespace tt
