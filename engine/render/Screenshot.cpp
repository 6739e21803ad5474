// save_screenshot: the current frame drawn by the software renderer into a PNG, with no window.

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "engine/Engine.hpp"
#include "engine/platform/SdlPtr.hpp"
#include "engine/render/Renderer.hpp"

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

// A new file beside the target for its bytes, made by this call alone: a name already taken
// (a second screenshot to the same target at the same time, or anything planted there) is
// passed over, never opened. Gives its descriptor, or -1 with errno set.
int open_new_file_beside(const std::filesystem::path& folder, const std::filesystem::path& file,
                         std::string* made) {
    static std::atomic<unsigned> next{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        *made = (folder / ("." + file.filename().string() + "." + std::to_string(getpid()) + "-" +
                           std::to_string(next++) + ".part"))
                    .string();
        const int descriptor =
            open(made->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

// Writes the picture into a new file of its own beside the target, then renames it over the
// target, so that a reader never sees half a picture and nothing else is written through.
bool write_png(SDL_Surface* picture, const std::filesystem::path& file, std::string* why) {
    std::error_code error;
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    std::filesystem::create_directories(folder, error);
    std::string partial;
    const int descriptor = open_new_file_beside(folder, file, &partial);
    if (descriptor < 0) {
        return fail(why, "cannot write " + file.string() + ": " + std::strerror(errno));
    }
    auto give_up = [&](const std::string& reason) {
        std::filesystem::remove(partial, error);
        return fail(why, "cannot write " + file.string() + ": " + reason);
    };
    FILE* stream = fdopen(descriptor, "wb");
    if (stream == nullptr) {
        const std::string reason = std::strerror(errno);
        close(descriptor);
        return give_up(reason);
    }
    SDL_RWops* out = SDL_RWFromFP(stream, SDL_TRUE);
    if (out == nullptr) {
        std::fclose(stream);
        return give_up(SDL_GetError());
    }
    const bool written = IMG_SavePNG_RW(picture, out, 0) == 0;
    const std::string reason = written ? "" : IMG_GetError();
    // The close writes the last bytes, so a full disk may show only there.
    if (SDL_RWclose(out) != 0 || !written) {
        return give_up(written ? std::string("the last bytes were not written") : reason);
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        return give_up(error.message());
    }
    return true;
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

    return write_png(shooter->surface.get(), file, why);
    return true;
}

}  // namespace tt
