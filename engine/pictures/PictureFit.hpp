#pragma once

struct SDL_Surface;

namespace tt {

// The pixels of a 24- or 32-bit surface shrunk, their shape kept, to fit inside `width` x
// `height`: a picture far larger than it is shown is first halved (each pixel the mean of four)
// while it is at least twice too large, so that no pixel of it is skipped, then scaled linearly
// to the size. Halving works in the surface's own format, so a large picture is never copied
// whole; what comes out is 32 bits a pixel. A surface that fits already gives null (it is used
// as it is); so does one that cannot be shrunk. Runs on any thread.
SDL_Surface* shrink_to_fit(SDL_Surface* surface, int width, int height);

// While one lives, pictures decoded on this thread are shrunk to fit its box as they are decoded,
// before their pixels are converted (Picture::decode), so that a picture far larger than it is
// shown never exists whole in two copies.
class DecodeFit {
public:
    DecodeFit(int width, int height);
    ~DecodeFit();
    DecodeFit(const DecodeFit&) = delete;
    DecodeFit& operator=(const DecodeFit&) = delete;

    // The box of the innermost one on this thread; false when there is none.
    static bool box(int* width, int* height);

private:
    int width_;
    int height_;
    const DecodeFit* outer_;
};

}  // namespace tt
