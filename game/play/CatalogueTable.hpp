#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

// Reads the question tables of content/catalogue. The tables are plain UTF-8 text, one record a
// line, fields separated by tabs; lines starting with '#' and empty lines are comments. A table
// is taken whole or not at all: any malformed line rejects it, so a location never plays with
// titles shifted against their pictures.
class CatalogueTable {
public:
    struct Titles {
        std::string rus;
        std::string eng;
    };
    struct Cartoon {
        std::string title;
        std::string path;
    };

    // catalogue/loc<N>.tsv under the content folder.
    static std::filesystem::path location_file(const std::filesystem::path& content_root,
                                               int location);
    // catalogue/single.tsv under the content folder.
    static std::filesystem::path single_file(const std::filesystem::path& content_root);

    // The rows "index<TAB>RUSSIAN<TAB>ENGLISH" for indices 0 .. size - 1, in order; none (and
    // the reason in *why) when the file is missing, a line is malformed or rows are missing.
    static std::optional<std::vector<Titles>> read_titles(const std::filesystem::path& file,
                                                          int size, std::string* why);
    // The rows "TITLE<TAB>RESOURCE PATH" of the single-list variant, in file order.
    static std::optional<std::vector<Cartoon>> read_cartoons(const std::filesystem::path& file,
                                                             std::string* why);

private:
    using Rows = std::vector<std::vector<std::string>>;
    static std::optional<Rows> read_rows(const std::filesystem::path& file, std::size_t columns,
                                         std::string* why);
};

}  // namespace game
