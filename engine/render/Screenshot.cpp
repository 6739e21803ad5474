// save_screenshot: the current frame drawn by the software renderer into a PNG, with no window.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SdlPtr.hpp"

namespace tt {

namespace {
// The last screenshot's surface and renderer, kept so that a script that takes many screenshots
// opens the font only once. The textures of a shot are freed as soon as it is written, so that
// screenshots leave no memory behind them.
struct Shooter {
    int width = 0;
    int height = 0;
    std::filesystem::path font;
    SdlPtr<SDL_Surface> surface;
    SdlPtr<SDL_Renderer> sdl;
    std::unique_ptr<Renderer> renderer;  // declared last: released before what it draws on
};

bool fail(std::string* why, std::string message) {
    if (why != nullptr) {
        *why = std::move(message);
    }
    return false;
}

Shooter* shooter_for(int width, int height, const std::filesystem::path& font, std::string* why) {
    static std::unique_ptr<Shooter> cached;
    if (cached && cached->width == width && cached->height == height && cached->font == font) {
        return cached.get();
    }
    cached.reset();
    auto shooter = std::make_unique<Shooter>();
    shooter->width = width;
    shooter->height = height;
    shooter->font = font;
    shooter->surface.reset(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shooter->surface) {
        fail(why, std::string("cannot make a picture to draw on: ") + SDL_GetError());
        return nullptr;
    }
    shooter->sdl.reset(SDL_CreateSoftwareRenderer(shooter->surface.get()));
    if (!shooter->sdl) {
        fail(why, std::string("cannot start the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    shooter->renderer = std::make_unique<Renderer>(shooter->sdl.get(), font);
    cached = std::move(shooter);
    return cached.get();
}
}  // namespace

bool save_screenshot(Engine& engine, const std::filesystem::path& file, int width,
                     std::string* why) {
    const Vec2 canvas = engine.config().canvas;
    if (width <= 0 || canvas.x <= 0 || canvas.y <= 0) {
        return fail(why, "screenshot width must be above zero");
    }
    const int height =
        static_cast<int>(std::lround(static_cast<float>(width) * canvas.y / canvas.x));
    const std::filesystem::path font = engine.config().content_dir / "fonts" / "game.ttf";
    Shooter* shooter = shooter_for(width, height, font, why);
    if (shooter == nullptr) {
        return false;
    }
    if (!shooter->renderer->font_error().empty()) {
        return fail(why, shooter->renderer->font_error());
    }
    SDL_RenderSetLogicalSize(shooter->sdl.get(), static_cast<int>(canvas.x),
                             static_cast<int>(canvas.y));
    shooter->renderer->draw(engine);
    SDL_RenderFlush(shooter->sdl.get());
    shooter->renderer->release_textures();

    // Write beside the target and rename, so a reader never sees half a picture.
    std::error_code error;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), error);
    }
    std::filesystem::path partial = file;
    partial += ".part";
    if (IMG_SavePNG(shooter->surface.get(), partial.c_str()) != 0) {
        std::filesystem::remove(partial, error);
        return fail(why, "cannot write " + file.string() + ": " + IMG_GetError());
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        const std::string reason = error.message();
        std::filesystem::remove(partial, error);
        return fail(why, "cannot write " + file.string() + ": " + reason);
    }
    return true;
}

}  // namespace tt
