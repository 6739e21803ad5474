#pragma once

#include "engine/Object.hpp"

namespace game {

// The download popup of the location packs of locations 2 to 10. The location list tells it
// which location it works for and asks it to come up reset. Packs live in memory for one run,
// so every start marks all nine as not downloaded.
class AssetsDownload : public tt::ComponentOf<AssetsDownload> {
public:
    static inline int curr_loc_num = 2;        // the location 2 to 10 the popup works for
    static inline bool restart_popUp = false;  // the popup has just been opened and resets itself

    static void reset_statics() {
        curr_loc_num = 2;
        restart_popUp = false;
    }

    void awake() override;
    void update() override;
};

}  // namespace game
