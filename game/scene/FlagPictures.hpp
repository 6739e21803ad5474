#pragma once

#include "engine/pictures/Picture.hpp"

// The two small flags of the language controls, drawn in code so the game ships no art for them.
namespace game::flags {

tt::PictureRef english();  // a simplified Union Jack
tt::PictureRef russian();  // white, blue and red stripes

}  // namespace game::flags
