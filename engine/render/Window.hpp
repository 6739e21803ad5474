#pragma once

#include <memory>
#include <string>

namespace tt {

class Engine;

// The game's portrait window: resizable, the canvas scaled into it and letterboxed, mouse and
// touch delivered as pointer events in canvas pixels, typed text and keys routed through the
// engine's keyboard, and the frame presented at the display's refresh rate.
class Window {
public:
    // Opens the window with the app's title, shrunk to fit the desktop if it is larger; gives
    // none (and the reason) when there is no display.
    static std::unique_ptr<Window> open(Engine& engine, const std::string& title, int width = 540,
                                        int height = 960, std::string* why = nullptr);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Delivers pending input to the engine; false once the window was closed.
    bool pump_events();
    // Draws the engine's current frame and presents it (waits for vertical sync).
    void present();
    // Seconds per frame of the display (1/60 when unknown).
    double refresh_interval() const;

private:
    struct Impl;
    explicit Window(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tt
