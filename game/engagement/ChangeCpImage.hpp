#pragma once

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/pictures/Picture.hpp"

namespace tt {
class Image;
}

namespace game {

// The cross-promotion picture: shows another game's pictures in turn, one every 2 s while it is
// on screen, and opens that game's store page when tapped. The turn goes on where it stopped
// when the picture comes back into view.
class ChangeCpImage : public tt::ComponentOf<ChangeCpImage> {
public:
    static constexpr double seconds_per_picture = 2.0;
    static constexpr int pictures_shown = 3;

    tt::Image* MainImage = nullptr;
    std::vector<tt::PictureRef> Images;  // the first three are shown
    int i = 0;                           // the next picture to show

    void on_enable() override;

    void CpAd();
    // One more picture cycle, as when the picture comes into view.
    void Recursive();

private:
    tt::Routine cycle();
};

}  // namespace game
