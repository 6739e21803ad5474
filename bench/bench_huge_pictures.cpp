// A pack picture as large as the bounds allow (4096 x 4096) decoded for the question board's box
// on the picture worker: the peak resident memory one decoding adds, for a PNG and a JPEG, next
// to a full decode of the same bytes shrunk afterwards (Picture::decode, as a built-in picture is
// read) for comparison. The picture cache holds the results within its bound; this peak comes on
// top of it while a board's picture is decoded.

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "BenchSupport.hpp"
#include "engine/packs/PackPicture.hpp"
#include "engine/packs/PictureHeader.hpp"
#include "engine/pictures/Picture.hpp"
#include "engine/pictures/PictureFit.hpp"
#include "engine/platform/SdlPtr.hpp"

namespace {

constexpr double megabyte = 1024.0 * 1024.0;
constexpr int side = 4096;
// About the question board's picture box in canvas pixels.
constexpr int box_w = 900, box_h = 640;

using Bytes = std::shared_ptr<const std::vector<std::byte>>;

// A picture of soft bands, written in the format by SDL_image through a file.
Bytes huge_picture(bool jpeg) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (jpeg ? "tt_huge.jpg" : "tt_huge.png");
    {
        tt::SdlPtr<SDL_Surface> surface(
            SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < side; ++y) {
            auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
            for (int x = 0; x < side; ++x) {
                row[4 * x] = static_cast<Uint8>(x / 16);
                row[4 * x + 1] = static_cast<Uint8>(y / 16);
                row[4 * x + 2] = 128;
                row[4 * x + 3] = 255;
            }
        }
        const int saved = jpeg ? IMG_SaveJPG(surface.get(), file.string().c_str(), 90)
                               : IMG_SavePNG(surface.get(), file.string().c_str());
        if (saved != 0) {
            bench::fail(std::string("cannot write the picture: ") + IMG_GetError());
        }
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(file);
    auto bytes = std::make_shared<std::vector<std::byte>>(chars.size());
    std::memcpy(bytes->data(), chars.data(), chars.size());
    return bytes;
}

// What `decode` adds to the resident memory at its peak, in megabytes.
template <class Decode>
double peak_added_mb(const Decode& decode) {
    malloc_trim(0);
    // Writing 5 there starts the peak (VmHWM) again from the memory resident now.
    if (std::FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", clear);
        std::fclose(clear);
    }
    const std::size_t before = bench::resident_bytes();
    decode();
    return static_cast<double>(bench::peak_resident_bytes() - before) / megabyte;
}

void BM_HugePackPicture(benchmark::State& state) {
    const bool jpeg = state.range(0) != 0;
    const Bytes bytes = huge_picture(jpeg);
    std::string why;
    const auto header = tt::read_picture_header(*bytes, &why);
    if (!header) {
        bench::fail("no header: " + why);
    }
    const tt::PictureSource source = tt::pack_picture(tt::EntryBytes(bytes), *header);
    for (auto _ : state) {
        const tt::DecodeFit fit(box_w, box_h);
        state.counters["fitted_peak_mb"] = peak_added_mb([&] {
            if (!source("huge", &why)) {
                bench::fail(why);
            }
        });
        state.counters["full_decode_peak_mb"] = peak_added_mb([&] {
            if (!tt::Picture::decode(*bytes, "huge", &why)) {
                bench::fail(why);
            }
        });
    }
    state.SetLabel(jpeg ? "jpeg" : "png");
}
BENCHMARK(BM_HugePackPicture)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
