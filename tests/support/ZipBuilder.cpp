/*
 * Produces the byte strings that the picture and pack tests feed to the game. ZIP, PNG and plain
 * JPEG files are written by their libraries into a temporary folder and read back whole before the
 * folder goes. The CMYK JPEG is compressed straight into memory, and the bare PNG header is put
 * together byte by byte. Library failures on the file route are thrown as runtime errors.
 */
#include "tests/support/ZipBuilder.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// After <cstdio>: jpeglib.h uses FILE and size_t without declaring them.
#include <jpeglib.h>

#include "engine/pictures/Picture.hpp"
#include "tests/support/TempDir.hpp"

namespace testing_support {

namespace {

std::string read_all(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string saved(int width, int height, bool jpeg) {
    TempDir dir;
    const auto file = dir.path() / (jpeg ? "p.jpg" : "p.png");
    auto picture = tt::Picture::solid(width, height, 0x3366ccffu, "test");
    const int result = jpeg ? IMG_SaveJPG(picture->surface(), file.c_str(), 90)
                            : IMG_SavePNG(picture->surface(), file.c_str());
    if (result != 0) {
        throw std::runtime_error(std::string("cannot save a test picture: ") + IMG_GetError());
    }
    // The bytes are copied into the result before dir is destroyed and takes the file with it.
    return read_all(file);
}

}  // namespace

std::string ZipBuilder::build() const {
    TempDir dir;
    const auto file = dir.path() / "pack.zip";
    int error = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("cannot make a test zip");
    }
    for (const Entry& entry : entries_) {
        // The final 0 leaves the buffer with the caller: libzip keeps only a pointer and reads it
        // in zip_close. The entries must therefore stay unchanged until then, which holds as they
        // are members of this builder.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, 0);
        if (index < 0) {
            throw std::runtime_error("cannot add " + entry.name + " to a test zip");
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    // The file is actually written here, so a full disk or a compression error shows up at this
    // call and not while adding.
    if (zip_close(archive) != 0) {
        throw std::runtime_error("cannot write a test zip");
    }
    // libzip leaves no file behind for an archive without entries, so the empty ZIP is made by
    // hand: the 4-byte end-of-directory signature and 18 zero bytes, 22 in all.
    return entries_.empty() ? std::string("PK\5\6") + std::string(18, '\0') : read_all(file);
}

std::string png_file(int width, int height) {
    return saved(width, height, false);
}

std::string jpeg_file(int width, int height) {
    return saved(width, height, true);
}

std::string cmyk_jpeg_file(int width, int height, std::array<std::uint8_t, 4> inks, bool adobe) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // The library allocates the buffer and may replace it as it grows, so out and size are final
    // only after jpeg_finish_compress. The buffer then belongs to this function, which copies it
    // and frees it.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    // Has to follow jpeg_set_defaults, which sets this flag itself from the colour space and would
    // overwrite an earlier choice.
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row;
    for (int x = 0; x < width; ++x) {
        for (const std::uint8_t ink : inks) {
            // Under the marker full ink is stored as 0 and no ink as 255, so an ink of 200 becomes
            // 55; without it 200 stays 200.
            row.push_back(static_cast<JSAMPLE>(adobe ? 255 - ink : ink));
        }
    }
    while (info.next_scanline < info.image_height) {
        // The same row serves for the whole picture; the library advances next_scanline with each
        // row it takes, which ends the loop.
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

std::string png_header_only(unsigned width, unsigned height) {
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The chunk length is 13: four bytes each for width and height and the five added at the end.
    // The explicit size 4 keeps the zero bytes, at which a plain C string would stop.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (unsigned value : {width, height}) {
        // PNG stores numbers with the highest byte first, so a width of 300 (0x12C) becomes 00 00
        // 01 2C.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((value >> shift) & 0xFF);
        }
    }
    bytes += std::string("\x08\x06\0\0\0", 5);
    return bytes;
}

}  // namespace testing_support
