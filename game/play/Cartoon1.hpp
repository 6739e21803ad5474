#pragma once

#include <string>
#include <string_view>

#include "engine/pictures/Picture.hpp"

namespace game {

// One cartoon of the single-list variant: its title and its built-in picture.
struct Cartoon1 {
    Cartoon1() = default;  // no cartoon: an empty title and no picture
    // Loads the picture at `path` now; `Photo` stays empty when the path gives none.
    Cartoon1(std::string name, std::string_view path);

    std::string Name;
    tt::PictureRef Photo;
};

}  // namespace game
