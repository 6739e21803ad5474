// artgen: writes the pictures a build plays with into its content folder.
//
//   artgen --tables DIR --supplied DIR --font FILE --out DIR
//
// For every question it takes the publisher's picture from the supplied folder when there is
// one, and otherwise draws a placeholder: the pictures of location 1 (which location 11 shares)
// and of the single-list variant under their resource paths in Photo/, the end picture
// Photo/Лого, and the pictures of locations 2 to 10 as packsrc/loc<N>/<question>.png, from
// which the location packs are built. Paths come from the catalogue tables, so a renamed title
// moves its picture with it.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/play/BuiltInPhotos.hpp"
#include "game/play/CatalogueTable.hpp"
#include "game/state/Locations.hpp"
#include "tools/artgen/Canvas.hpp"
#include "tools/artgen/Placeholders.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kSingleListTheme = 12;
const std::array<const char*, 3> kExtensions{".png", ".jpg", ".jpeg"};

// One picture to provide: where it goes (without extension) and how its placeholder looks.
struct Target {
    std::string path;  // relative to the content folder, e.g. "Photo/Лого"
    int theme = 0;     // 0: the logo
    unsigned seed = 0;
    std::string label;
};

std::string label(int location, int question) {
    return std::to_string(location) + " · " + std::to_string(question);
}

bool collect(const fs::path& tables, std::vector<Target>& targets) {
    std::string why;
    for (int location = 1; location <= 10; ++location) {
        const int size = game::locations::size(location);
        const auto titles = game::CatalogueTable::read_titles(
            tables / ("loc" + std::to_string(location) + ".tsv"), size, &why);
        if (!titles) {
            std::fprintf(stderr, "artgen: %s\n", why.c_str());
            return false;
        }
        for (int i = 0; i < size; ++i) {
            const std::string path =
                location == 1 ? game::BuiltInPhotos::location1_path(i, (*titles)[i].rus)
                              : "packsrc/loc" + std::to_string(location) + "/" + std::to_string(i);
            targets.push_back(
                {path, location, static_cast<unsigned>(location * 1000 + i), label(location, i)});
        }
    }
    const auto cartoons = game::CatalogueTable::read_cartoons(tables / "single.tsv", &why);
    if (!cartoons) {
        std::fprintf(stderr, "artgen: %s\n", why.c_str());
        return false;
    }
    for (std::size_t k = 0; k < cartoons->size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        targets.push_back({(*cartoons)[k].path, kSingleListTheme,
                           static_cast<unsigned>(20000 + number), "S · " + std::to_string(number)});
    }
    targets.push_back({std::string(game::BuiltInPhotos::end_photo), 0, 0, ""});
    return true;
}

fs::path with_extension(const fs::path& base, const char* extension) {
    fs::path file = base;
    file += extension;
    return file;
}

std::optional<fs::path> supplied_picture(const fs::path& supplied, const std::string& path) {
    for (const char* extension : kExtensions) {
        const fs::path file = with_extension(supplied / fs::u8path(path), extension);
        if (fs::exists(file)) {
            return file;
        }
    }
    return std::nullopt;
}

// Leaves exactly one picture file for the path, with the given extension, so the game never
// finds a stale placeholder before the real picture.
void remove_others(const fs::path& base, const fs::path& keep) {
    for (const char* extension : kExtensions) {
        const fs::path file = with_extension(base, extension);
        std::error_code ignored;
        if (file != keep) {
            fs::remove(file, ignored);
        }
    }
}

struct Options {
    fs::path tables, supplied, font, out;
};

std::optional<Options> parse(int argc, char** argv) {
    std::map<std::string, fs::path> values;
    for (int i = 1; i + 1 < argc; i += 2) {
        values[argv[i]] = fs::u8path(argv[i + 1]);
    }
    for (const char* required : {"--tables", "--supplied", "--font", "--out"}) {
        if (!values.contains(required)) {
            std::fprintf(stderr,
                         "usage: artgen --tables DIR --supplied DIR --font FILE --out DIR\n");
            return std::nullopt;
        }
    }
    return Options{values["--tables"], values["--supplied"], values["--font"], values["--out"]};
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    std::vector<Target> targets;
    if (!options || !collect(options->tables, targets)) {
        return 1;
    }
    if (TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "artgen: cannot start SDL_ttf or SDL_image: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* label_font = TTF_OpenFont(options->font.string().c_str(), 26);
    TTF_Font* tile_font = TTF_OpenFont(options->font.string().c_str(), 64);
    if (label_font == nullptr || tile_font == nullptr) {
        std::fprintf(stderr, "artgen: cannot open font %s: %s\n", options->font.string().c_str(),
                     TTF_GetError());
        return 1;
    }
    int drawn = 0;
    int copied = 0;
    bool ok = true;
    for (const Target& target : targets) {
        const fs::path base = options->out / fs::u8path(target.path);
        std::error_code error;
        fs::create_directories(base.parent_path(), error);
        if (const auto real = supplied_picture(options->supplied, target.path)) {
            const fs::path file = with_extension(base, real->extension().string().c_str());
            fs::copy_file(*real, file, fs::copy_options::overwrite_existing, error);
            remove_others(base, file);
            ok = ok && !error;
            ++copied;
            continue;
        }
        artgen::Canvas canvas(kWidth, kHeight);
        if (target.theme == 0) {
            artgen::Placeholders::logo(canvas, tile_font);
        } else {
            artgen::Placeholders::question(canvas, target.theme, target.seed, target.label,
                                           label_font);
        }
        const fs::path file = with_extension(base, ".png");
        std::string why;
        if (!canvas.save_png(file, &why)) {
            std::fprintf(stderr, "artgen: cannot write %s: %s\n", file.string().c_str(),
                         why.c_str());
            ok = false;
        }
        remove_others(base, file);
        ++drawn;
    }
    std::printf("artgen: %d placeholders drawn, %d supplied pictures copied\n", drawn, copied);
    TTF_CloseFont(label_font);
    TTF_CloseFont(tile_font);
    IMG_Quit();
    TTF_Quit();
    return ok ? 0 : 1;
}
