#include "engine/render/Window.hpp"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/Engine.hpp"
#include "engine/platform/SdlPtr.hpp"
#include "engine/render/Renderer.hpp"

namespace tt {

namespace {

// Room left for the window's title bar and frame, in screen coordinates.
constexpr int decoration_margin = 64;
constexpr int smallest_width = 180;  // still shows a readable board

// The asked size, shrunk to fit the desktop with its shape kept: a window taller than the
// screen would hide the letter pool below its edge.
SDL_Point fit_to_desktop(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return {width, height};
    }
    const double room_w = std::max(usable.w - decoration_margin, smallest_width);
    const double room_h = std::max(usable.h - decoration_margin, smallest_width);
    const double shrink = std::min({1.0, room_w / width, room_h / height});
    return {static_cast<int>(width * shrink), static_cast<int>(height * shrink)};
}

}  // namespace

struct Window::Impl {
    explicit Impl(Engine& e) : engine(e) {}
    ~Impl() {
        renderer.reset();
        sdl.reset();
        window.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A finger's place, given as fractions of the window, in canvas pixels.
    Vec2 finger_point(const SDL_TouchFingerEvent& finger) const;
    void handle(const SDL_Event& event);

    Engine& engine;
    SdlPtr<SDL_Window> window;
    SdlPtr<SDL_Renderer> sdl;
    std::unique_ptr<Renderer> renderer;
    bool open = true;
    // One finger plays: while it is down, the others touch nothing.
    std::optional<SDL_FingerID> playing_finger;
};

std::unique_ptr<Window> Window::open(Engine& engine, const std::string& title, int width,
                                     int height, std::string* why) {
    auto fail = [why](const std::string& what) -> std::unique_ptr<Window> {
        if (why != nullptr) {
            *why = what + ": " + SDL_GetError();
        }
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail("cannot start video");
    }
    // From here on the subsystem is released by Impl's destructor, even on failure.
    auto impl = std::make_unique<Impl>(engine);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SDL_Point size = fit_to_desktop(width, height);
    // High-DPI aware: on a scaled desktop the renderer draws in the screen's own pixels, and
    // labels are rasterised at that size, so the board stays sharp at any window size.
    impl->window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!impl->window) {
        return fail("cannot open the window");
    }
    const Vec2 canvas = engine.config().canvas;
    SDL_SetWindowMinimumSize(impl->window.get(), smallest_width,
                             static_cast<int>(smallest_width * canvas.y / canvas.x));
    impl->sdl.reset(SDL_CreateRenderer(impl->window.get(), -1,
                                       SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!impl->sdl) {
        impl->sdl.reset(SDL_CreateRenderer(impl->window.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (!impl->sdl) {
        return fail("cannot draw in the window");
    }
    // The portrait canvas keeps its shape in a window of any shape, letterboxed.
    SDL_RenderSetLogicalSize(impl->sdl.get(), static_cast<int>(canvas.x),
                             static_cast<int>(canvas.y));
    impl->renderer = std::make_unique<Renderer>(impl->sdl.get(),
                                                engine.config().content_dir / "fonts" / "game.ttf");
    SDL_StartTextInput();
    return std::unique_ptr<Window>(new Window(std::move(impl)));
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Window::~Window() = default;

Vec2 Window::Impl::finger_point(const SDL_TouchFingerEvent& finger) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window.get(), &w, &h);
    float x = 0, y = 0;
    SDL_RenderWindowToLogical(sdl.get(), static_cast<int>(finger.x * static_cast<float>(w)),
                              static_cast<int>(finger.y * static_cast<float>(h)), &x, &y);
    return {x, y};
}

void Window::Impl::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as finger events too; their mouse copies would tap twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                break;
            }
            // With a logical size set, SDL already gives mouse positions in canvas pixels.
            const Vec2 point{static_cast<float>(event.button.x),
                             static_cast<float>(event.button.y)};
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                engine.pointer_down(point);
            } else {
                engine.pointer_up(point);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID &&
                (event.motion.state & SDL_BUTTON_LMASK)) {
                engine.pointer_move(
                    {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            }
            break;
        case SDL_FINGERMOTION:
            engine.pointer_move(finger_point(event.tfinger));
            break;
        case SDL_FINGERDOWN:
            if (!playing_finger) {
                playing_finger = event.tfinger.fingerId;
                engine.pointer_down(finger_point(event.tfinger));
            }
            break;
        case SDL_FINGERUP:
            if (playing_finger == event.tfinger.fingerId) {
                playing_finger.reset();
                engine.pointer_up(finger_point(event.tfinger));
            }
            break;
        case SDL_TEXTINPUT:
            engine.type_text(event.text.text);
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_BACKSPACE) {
                engine.press_key(Key::Backspace);
            } else if ((event.key.keysym.sym == SDLK_ESCAPE ||
                        event.key.keysym.sym == SDLK_AC_BACK) &&
                       event.key.repeat == 0) {
                // A phone's back key reads as Escape.
                engine.press_key(Key::Escape);
            }
            break;
        default:
            break;
    }
}

bool Window::pump_events() {
    SDL_Event event;
    while (impl_->open && SDL_PollEvent(&event) != 0) {
        impl_->handle(event);
    }
    return impl_->open;
}

void Window::present() {
    impl_->renderer->draw(impl_->engine);
    SDL_RenderPresent(impl_->sdl.get());
}

double Window::refresh_interval() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(impl_->window.get());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

}  // namespace tt
