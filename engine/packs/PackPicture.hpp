#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/packs/PictureHeader.hpp"
#include "engine/packs/SpillFile.hpp"
#include "engine/pictures/PictureSource.hpp"

namespace tt {

// The picture source of a pack's entry: its bytes are decoded by the decoder of the format its
// header names (PNG or JPEG, never one that guesses), straight to about the size of the box the
// picture is shown in (decode_fitted), and the picture must have the size the header announced.
// Bytes held in memory are shared, never copied; those in a spill file are read for the decoding
// and let go after it.
PictureSource pack_picture(EntryBytes encoded, PictureHeader header);

}  // namespace tt
