#include <SDL.h>
#include <emscripten.h>

// The browser's back gesture or key reaches the game as its back key (Escape on a desktop):
// the page keeps one history entry of its own and, when the browser goes back over it, puts it
// back and calls this.
extern "C" EMSCRIPTEN_KEEPALIVE void toontiles_press_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_ESCAPE;
    event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&event);
}
