#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/PictureSource.hpp"
#include "engine/packs/PictureHeader.hpp"

namespace tt {

// The picture source of a pack's entry: its bytes are decoded by the loader of the format its
// header names (PNG or JPEG, never a loader that guesses), and the result must have the size
// the header announced. The bytes are shared, never copied.
PictureSource pack_picture(std::shared_ptr<const std::vector<std::byte>> encoded,
                           PictureHeader header);

}  // namespace tt
