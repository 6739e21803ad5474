/*
 * Registers a watcher on the engine's store that asks the page to save after each committed write;
 * writes reported as uncommitted start no save.
 */
#include <emscripten.h>

#include "app/BrowserStore.hpp"
#include "engine/Engine.hpp"

void keep_store_in_browser(tt::Engine& engine) {
    engine.store().watch_writes([](const tt::Store::Values&, bool committed) {
        if (committed) {
            EM_ASM({ window.toontiles.saveStore(); });
        }
    });
}
