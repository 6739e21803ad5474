#pragma once

#include "engine/pictures/Picture.hpp"

// Small pictures of the reward screens, drawn in code so the game ships no art for them.
namespace game::icons {

tt::PictureRef star(bool lit);  // a five-pointed star, gold when lit, grey when not
tt::PictureRef coin();          // a gold coin: a claim that can be taken
tt::PictureRef claimed();       // a green disc with a white tick: a claim taken
// The pictures of the promoted game, 0 to 2: three coloured scenes of falling tiles.
tt::PictureRef promo(int which);

}  // namespace game::icons
