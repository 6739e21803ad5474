// packtool: builds the pack of one location from a folder of its pictures, or checks a pack.
//
//   packtool --location N --pictures DIR --out FILE [--tables DIR]
//   packtool --check FILE --location N
//
// The picture of question i is DIR/<i>.png (or .jpg, .jpeg), as the build's placeholders are
// named; with --tables, a picture named after the question's Russian title with only its first
// letter capital ("Тайна коко.png") is taken when there is none by number. The pack holds one
// entry per position of the location's install table, named "<position>-<question>" with two
// digits each ("00-15.png"), so that the engine's order (entry names by their bytes) is the
// table's order. Entries are stored uncompressed (pictures are compressed already) with a
// fixed time, so the same pictures always make the same pack. Prints the pack's SHA-256.
//
// --check reads any pack (made by this tool or another) as the game would and lists which
// question each of its pictures would go to; see PackCheck.hpp.
#include <openssl/evp.h>
#include <zip.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/packs/InstallOrder.hpp"
#include "game/play/BuiltInPhotos.hpp"
#include "game/play/CatalogueTable.hpp"
#include "game/state/Locations.hpp"
#include "tools/packtool/PackCheck.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> extensions{".png", ".jpg", ".jpeg"};

struct Options {
    int location = 0;
    std::optional<fs::path> check;
    fs::path pictures;
    fs::path out;
    std::optional<fs::path> tables;
};

std::optional<Options> parse(int argc, char** argv) {
    std::map<std::string, std::string> values;
    for (int i = 1; i + 1 < argc; i += 2) {
        values[argv[i]] = argv[i + 1];
    }
    Options options;
    try {
        options.location = std::stoi(values.at("--location"));
        if (values.contains("--check")) {
            options.check = fs::u8path(values.at("--check"));
        } else {
            options.pictures = fs::u8path(values.at("--pictures"));
            options.out = fs::u8path(values.at("--out"));
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (values.contains("--tables")) {
        options.tables = fs::u8path(values["--tables"]);
    }
    if (argc % 2 == 0 || game::install_order::of(options.location).empty()) {
        return std::nullopt;
    }
    return options;
}

std::optional<fs::path> find_picture(const fs::path& folder, const std::string& stem) {
    for (const char* extension : extensions) {
        fs::path file = folder / fs::u8path(stem);
        file += extension;
        if (fs::exists(file)) {
            return file;
        }
    }
    return std::nullopt;
}

std::string two_digits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

std::optional<std::string> sha256_of(const fs::path& file) {
    const std::optional<std::string> data = packtool::read_whole_file(file);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (!data || EVP_Digest(data->data(), data->size(), digest.data(), &length, EVP_sha256(),
                            nullptr) != 1) {
        return std::nullopt;
    }
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        std::array<char, 3> pair{};
        std::snprintf(pair.data(), pair.size(), "%02x", digest[i]);
        hex += pair.data();
    }
    return hex;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "packtool: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::fprintf(stderr,
                     "usage: packtool --location 2..10 --pictures DIR --out FILE [--tables DIR]\n"
                     "       packtool --check FILE --location 2..10\n");
        return 2;
    }
    const int location = options->location;
    if (options->check) {
        return packtool::check_pack(*options->check, location);
    }
    std::vector<game::CatalogueTable::Titles> titles;
    if (options->tables) {
        std::string why;
        auto read = game::CatalogueTable::read_titles(
            *options->tables / ("loc" + std::to_string(location) + ".tsv"),
            game::locations::size(location), &why);
        if (!read) {
            return fail(why);
        }
        titles = std::move(*read);
    }

    std::error_code ignored;
    fs::create_directories(options->out.parent_path(), ignored);
    int error = 0;
    zip_t* archive = zip_open(options->out.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return fail("cannot write " + options->out.string());
    }
    const std::span<const int> table = game::install_order::of(location);
    for (std::size_t position = 0; position < table.size(); ++position) {
        const int question = table[position];
        std::optional<fs::path> file = find_picture(options->pictures, std::to_string(question));
        if (!file && !titles.empty()) {
            file = find_picture(options->pictures,
                                game::BuiltInPhotos::first_letter_capital(
                                    titles[static_cast<std::size_t>(question)].rus));
        }
        if (!file) {
            zip_discard(archive);
            return fail("location " + std::to_string(location) + " has no picture for question " +
                        std::to_string(question) + " in " + options->pictures.string());
        }
        const std::string name = two_digits(static_cast<int>(position)) + "-" +
                                 two_digits(question) + file->extension().string();
        zip_source_t* source = zip_source_file(archive, file->string().c_str(), 0, -1);
        const zip_int64_t index =
            source == nullptr ? -1 : zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return fail("cannot add " + file->string() + ": " + zip_strerror(archive));
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, entry, ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, entry, 0, 0);
    }
    if (zip_close(archive) != 0) {
        const std::string why = zip_strerror(archive);
        zip_discard(archive);
        return fail("cannot write " + options->out.string() + ": " + why);
    }
    const std::optional<std::string> digest = sha256_of(options->out);
    if (!digest) {
        return fail("cannot read back " + options->out.string());
    }
    std::printf("%s  %s\n", digest->c_str(), options->out.filename().string().c_str());
    return 0;
}
