/*
 * Decodes PNG and JPEG bytes into RGBA surfaces reduced by a whole factor, which decode_reduction
 * derives from the box. decode_fitted picks the format; decode_jpeg and decode_png then own the
 * state and the cleanup, while run_jpeg and run_png make the library calls. Both libraries report
 * failure by a long jump back into the run function, which returns false. The state therefore
 * lives one frame further out, where it is still intact for choosing the message and freeing the
 * decoder and the surface.
 */
#include "engine/packs/FittedDecode.hpp"

#include <SDL.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <vector>

namespace tt {

namespace {

constexpr int rgba_bytes = 4;

SDL_Surface* rgba_surface(int width, int height) {
    return SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
}

std::uint8_t* row_of(SDL_Surface* surface, int y) {
    return static_cast<std::uint8_t*>(surface->pixels) +
           static_cast<std::ptrdiff_t>(y) * surface->pitch;
}

const char* size_mismatch = "its pixels do not match the size of its header";

// The light of an ink: none of it leaves white, all of it (or all black) leaves none.
std::uint8_t light(std::uint8_t ink, std::uint8_t black) {
    // Example: ink 55 with black 155 gives 200 * 100 / 255 = 78; ink 55 without black gives 200.
    return static_cast<std::uint8_t>((255 - ink) * (255 - black) / 255);
}

// A row of four inks a pixel (cyan, magenta, yellow, black) turned into light where it is.
void inks_to_light(std::uint8_t* row, int width, bool inverted) {
    // XOR with 255 turns v into 255 - v, so inks stored inverted (255 for none) read like the
    // others.
    const std::uint8_t flip = inverted ? 255 : 0;
    for (int x = 0; x < width; ++x, row += rgba_bytes) {
        const std::uint8_t black = row[3] ^ flip;
        for (int c = 0; c < 3; ++c) {
            row[c] = light(row[c] ^ flip, black);
        }
        row[3] = 255;
    }
}

// ---- JPEG: the decoder scales while it decodes.

struct JpegFailure {
    // Must stay the first member: jpeg_failed casts libjpeg's pointer to it back to the whole
    // JpegFailure.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jpeg_failed(j_common_ptr info) {
    auto* failure = reinterpret_cast<JpegFailure*>(info->err);
    (*info->err->format_message)(info, failure->message);
    std::longjmp(failure->jump, 1);
}

// A warning (data that ends too soon, say) still decodes what it can, as the PNG loader did.
void jpeg_warned(j_common_ptr, int) {}

// Everything the decoding touches lives here, outside the frame that jumps back on failure.
struct JpegDecoding {
    jpeg_decompress_struct info{};
    JpegFailure failure{};
    SDL_Surface* pixels = nullptr;
    const char* mismatch = nullptr;
};

bool run_jpeg(JpegDecoding& d, std::span<const std::byte> encoded, const PictureHeader& header,
              int box_w, int box_h) {
    // jpeg_std_error fills in the standard handlers, so the two replacements come after it, and
    // the jump must be set before the first call that can fail.
    d.info.err = jpeg_std_error(&d.failure.manager);
    d.failure.manager.error_exit = jpeg_failed;
    d.failure.manager.emit_message = jpeg_warned;
    if (setjmp(d.failure.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&d.info);
    jpeg_mem_src(&d.info, reinterpret_cast<const unsigned char*>(encoded.data()),
                 static_cast<unsigned long>(encoded.size()));
    jpeg_read_header(&d.info, TRUE);
    // The pack applied max_picture_side to the size in `header`, so that bound holds here only
    // when the decoder finds the same size.
    if (static_cast<int>(d.info.image_width) != header.width ||
        static_cast<int>(d.info.image_height) != header.height) {
        d.mismatch = size_mismatch;
        return false;
    }
    // libjpeg turns YCCK into CMYK but neither into RGB, so inks_to_light finishes those. Both
    // outputs take four bytes a pixel and fit the same surface rows.
    const bool inks = d.info.jpeg_color_space == JCS_CMYK || d.info.jpeg_color_space == JCS_YCCK;
    d.info.out_color_space = inks ? JCS_CMYK : JCS_EXT_RGBA;
    const int reduction = decode_reduction(header.width, header.height, box_w, box_h);
    d.info.scale_num = 1;
    // Rounded down to a scale used here, so the result never gets smaller than the reduction
    // allows: 5 decodes at 1/4, 3 at 1/2.
    d.info.scale_denom = reduction >= 8 ? 8 : reduction >= 4 ? 4 : reduction >= 2 ? 2 : 1;
    jpeg_start_decompress(&d.info);
    // The output size is read after the start, which settles it, and it rounds up: a width of 1001
    // at 1/8 gives 126.
    d.pixels =
        rgba_surface(static_cast<int>(d.info.output_width), static_cast<int>(d.info.output_height));
    if (d.pixels == nullptr) {
        d.mismatch = SDL_GetError();
        return false;
    }
    while (d.info.output_scanline < d.info.output_height) {
        const int y = static_cast<int>(d.info.output_scanline);
        JSAMPROW row = row_of(d.pixels, y);
        jpeg_read_scanlines(&d.info, &row, 1);
        if (inks) {
            inks_to_light(row, d.pixels->w, header.inverted_inks);
        }
    }
    jpeg_finish_decompress(&d.info);
    return true;
}

SDL_Surface* decode_jpeg(std::span<const std::byte> encoded, const PictureHeader& header, int box_w,
                         int box_h, std::string* why) {
    JpegDecoding d;
    const bool done = run_jpeg(d, encoded, header, box_w, box_h);
    jpeg_destroy_decompress(&d.info);
    if (!done) {
        *why = d.mismatch != nullptr ? d.mismatch : d.failure.message;
        SDL_FreeSurface(d.pixels);
        return nullptr;
    }
    return d.pixels;
}

// ---- PNG: rows averaged in blocks as they are decoded.

struct PngDecoding {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::span<const std::byte> encoded;
    std::size_t read = 0;
    std::string message;
    const char* mismatch = nullptr;
    SDL_Surface* pixels = nullptr;
    // Kept here and not in run_png, whose locals would miss their destructors when png_longjmp
    // leaves it.
    std::vector<std::uint8_t> row;    // one decoded row (RGBA)
    std::vector<std::uint32_t> sums;  // the block of rows being averaged, per output pixel
    std::vector<std::uint8_t> whole;  // an interlaced picture's rows, all of them
};

[[noreturn]] void png_failed(png_structp png, png_const_charp message) {
    static_cast<PngDecoding*>(png_get_error_ptr(png))->message = message;
    png_longjmp(png, 1);
}

void png_warned(png_structp, png_const_charp) {}

void png_read_bytes(png_structp png, png_bytep out, png_size_t count) {
    auto* d = static_cast<PngDecoding*>(png_get_io_ptr(png));
    if (count > d->encoded.size() - d->read) {
        png_error(png, "the picture ends too soon");
    }
    std::copy_n(reinterpret_cast<const std::uint8_t*>(d->encoded.data()) + d->read, count, out);
    d->read += count;
}

// Adds row `y` of the decoded picture to the block it belongs to, writing the block's average
// once its last row is in.
void add_png_row(PngDecoding& d, const std::uint8_t* row, int y, int reduction) {
    const int out_w = d.pixels->w, out_h = d.pixels->h;
    // Rows that fill no whole block are dropped, and so are such columns: a height of 1003 at
    // reduction 4 gives 250 rows and leaves out the last 3.
    if (y / reduction >= out_h) {
        return;
    }
    for (int x = 0; x < out_w * reduction; ++x) {
        std::uint32_t* sum = &d.sums[static_cast<std::size_t>(x / reduction) * rgba_bytes];
        for (int c = 0; c < rgba_bytes; ++c) {
            // Fits 32 bits even for a block of 4096 by 4096: 255 * 4096 * 4096 and the rounding
            // half come to 4286578688, under 2^32.
            sum[c] += row[x * rgba_bytes + c];
        }
    }
    if (y % reduction != reduction - 1) {
        return;
    }
    const std::uint32_t block = static_cast<std::uint32_t>(reduction * reduction);
    std::uint8_t* out = row_of(d.pixels, y / reduction);
    for (std::size_t i = 0; i < d.sums.size(); ++i) {
        // Adding half a block rounds to nearest: 10, 10, 11 and 11 sum to 42, and (42 + 2) / 4 =
        // 11.
        out[i] = static_cast<std::uint8_t>((d.sums[i] + block / 2) / block);
    }
    std::fill(d.sums.begin(), d.sums.end(), 0u);
}

bool run_png(PngDecoding& d, const PictureHeader& header, int box_w, int box_h) {
    if (setjmp(png_jmpbuf(d.png)) != 0) {
        return false;
    }
    png_set_read_fn(d.png, &d, png_read_bytes);
    png_read_info(d.png, d.info);
    const int width = static_cast<int>(png_get_image_width(d.png, d.info));
    const int height = static_cast<int>(png_get_image_height(d.png, d.info));
    if (width != header.width || height != header.height) {
        d.mismatch = size_mismatch;
        return false;
    }
    // Every kind of PNG comes out as 8-bit RGBA.
    png_set_expand(d.png);
    png_set_strip_16(d.png);
    png_set_gray_to_rgb(d.png);
    // Adds an opaque alpha only to pictures that have none after the expansion, which has already
    // turned a transparent colour into alpha.
    png_set_add_alpha(d.png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(d.png);
    // Must follow all the transformations above: from here on rows are `width` * 4 bytes, which
    // the buffers below count on.
    png_read_update_info(d.png, d.info);

    const int reduction = decode_reduction(width, height, box_w, box_h);
    d.pixels = rgba_surface(std::max(width / reduction, 1), std::max(height / reduction, 1));
    if (d.pixels == nullptr) {
        d.mismatch = SDL_GetError();
        return false;
    }
    const std::size_t row_bytes = static_cast<std::size_t>(width) * rgba_bytes;
    d.sums.assign(static_cast<std::size_t>(d.pixels->w) * rgba_bytes, 0u);
    if (passes > 1) {
        // Each pass fills in more of every row: the rows are only whole after the last one.
        d.whole.resize(row_bytes * static_cast<std::size_t>(height));
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < height; ++y) {
                png_read_row(d.png, &d.whole[row_bytes * static_cast<std::size_t>(y)], nullptr);
            }
        }
        for (int y = 0; y < height; ++y) {
            add_png_row(d, &d.whole[row_bytes * static_cast<std::size_t>(y)], y, reduction);
        }
    } else {
        d.row.resize(row_bytes);
        for (int y = 0; y < height; ++y) {
            png_read_row(d.png, d.row.data(), nullptr);
            add_png_row(d, d.row.data(), y, reduction);
        }
    }
    // Reads on to the end of the file; an error raised there still fails the picture, although its
    // rows are complete.
    png_read_end(d.png, nullptr);
    return true;
}

SDL_Surface* decode_png(std::span<const std::byte> encoded, const PictureHeader& header, int box_w,
                        int box_h, std::string* why) {
    PngDecoding d;
    d.encoded = encoded;
    d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, png_failed, png_warned);
    d.info = d.png != nullptr ? png_create_info_struct(d.png) : nullptr;
    const bool done = d.info != nullptr && run_png(d, header, box_w, box_h);
    png_destroy_read_struct(&d.png, &d.info, nullptr);
    if (!done) {
        *why = d.mismatch != nullptr ? d.mismatch
               : d.message.empty()   ? "the PNG decoder does not start"
                                     : d.message;
        SDL_FreeSurface(d.pixels);
        return nullptr;
    }
    return d.pixels;
}

}  // namespace

// Example: 4000 x 3000 in a box of 800 x 800 has scale 0.2 and fits as 800 x 600, so the reduction
// is 5. At 1500 x 1000 the fit is 800 x 533 and the reduction 1, since half the size would no
// longer cover it.
int decode_reduction(int width, int height, int box_w, int box_h) {
    if (box_w <= 0 || box_h <= 0 || (width <= box_w && height <= box_h)) {
        return 1;
    }
    const double scale =
        std::min(static_cast<double>(box_w) / width, static_cast<double>(box_h) / height);
    // A thin picture can round to zero, which would then divide: 4000 x 2 in 100 x 100 has a
    // height of 0.05, taken as 1.
    const int fit_w = std::max(static_cast<int>(std::lround(width * scale)), 1);
    const int fit_h = std::max(static_cast<int>(std::lround(height * scale)), 1);
    return std::max(std::min(width / fit_w, height / fit_h), 1);
}

SDL_Surface* decode_fitted(std::span<const std::byte> encoded, const PictureHeader& header,
                           int box_w, int box_h, std::string* why) {
    return header.format == PictureHeader::Format::png
               ? decode_png(encoded, header, box_w, box_h, why)
               : decode_jpeg(encoded, header, box_w, box_h, why);
}

}  // namespace tt
