#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/PlatformLog.hpp"

namespace tt {

// What the device tells the game about itself and what it does for it outside the game.
class Platform {
public:
    Platform(Vec2 canvas_pixels, RectF safe_area, PlatformLog& log)
        : canvas_(canvas_pixels), safe_area_(safe_area), log_(log) {}

    // The rectangle of the screen, in canvas pixels, free of notches and rounded corners.
    RectF safe_area() const { return safe_area_; }
    void set_safe_area(RectF area) { safe_area_ = area; }
    // The pixel size of the drawing canvas.
    Vec2 canvas_pixels() const { return canvas_; }

    // Opens an outside address in the browser (or only records it, when headless), and logs
    // it. Nothing comes back: the game never learns whether a page opened.
    void open_url(const std::string& url);
    const std::vector<std::string>& opened_urls() const { return opened_urls_; }
    void set_open_urls_for_real(bool real) { open_for_real_ = real; }

    // Whether any network interface other than loopback is up (or the value tests set).
    bool network_reachable() const;
    void set_network_override(int reachable) {
        network_override_ = reachable;
    }  // -1: ask the system

private:
    Vec2 canvas_;
    RectF safe_area_;
    PlatformLog& log_;
    std::vector<std::string> opened_urls_;
    bool open_for_real_ = false;
    int network_override_ = -1;
};

}  // namespace tt
