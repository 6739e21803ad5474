// pixel_at FILE X Y: prints the red, green and blue of the picture's pixel at (X, Y), for the
// window tests that compare what the game drew.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: pixel_at FILE X Y\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (loaded == nullptr) {
        std::fprintf(stderr, "pixel_at: %s\n", IMG_GetError());
        return 1;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const int x = std::atoi(argv[2]);
    const int y = std::atoi(argv[3]);
    if (rgba == nullptr || x < 0 || y < 0 || x >= rgba->w || y >= rgba->h) {
        std::fprintf(stderr, "pixel_at: no pixel %d,%d in %s\n", x, y, argv[1]);
        SDL_FreeSurface(rgba);
        return 1;
    }
    const auto* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
    std::printf("%d %d %d\n", p[0], p[1], p[2]);
    SDL_FreeSurface(rgba);
    return 0;
}
