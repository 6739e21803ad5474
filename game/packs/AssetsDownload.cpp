#include "game/packs/AssetsDownload.hpp"

#include "engine/Engine.hpp"
#include "game/state/StoreKeys.hpp"

namespace game {

void AssetsDownload::awake() {
    tt::Store& store = tt::Engine::current().store();
    for (int loc = 2; loc <= 10; ++loc) {
        store.set_string(keys::download(loc), "not");
    }
}

void AssetsDownload::update() {
    if (restart_popUp) {
        restart_popUp = false;
    }
}

}  // namespace game
