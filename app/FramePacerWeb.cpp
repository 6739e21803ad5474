#include <emscripten.h>

#include "app/FramePacer.hpp"
#include "engine/render/Window.hpp"

// The page hands the browser its frame by waiting for the next animation frame: the browser
// shows the canvas and runs its events (input, transfers) meanwhile, at the display's pace. A
// hidden page gets no animation frames, so the game's time stops there.
// clang-format off
EM_ASYNC_JS(void, wait_for_animation_frame, (), {
    await new Promise(function(resolve) { requestAnimationFrame(resolve); });
});
// clang-format on

void FramePacer::present() {
    window_.present();
    wait_for_animation_frame();
    last_ = std::chrono::steady_clock::now();
}
