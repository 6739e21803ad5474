/*
 * Reads tab-separated question tables from disk and turns them into titles or cartoons. Both
 * readers go through read_rows, which drops comments and checks the fields of each line, and then
 * pick the fields by position. A failure at any stage gives an empty optional, so a caller never
 * sees half a table.
 */
#include "game/play/CatalogueTable.hpp"

#include <charconv>
#include <fstream>

namespace game {

namespace {

// Empty fields are kept: a doubled or trailing tab gives an empty string, which lets read_rows
// reject the line.
std::vector<std::string> split_tabs(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t begin = 0;
    while (true) {
        const std::size_t tab = line.find('\t', begin);
        // After the last tab, tab is npos and the count is larger than what remains, so substr
        // stops at the end of the line.
        fields.push_back(line.substr(begin, tab - begin));
        if (tab == std::string::npos) {
            return fields;
        }
        begin = tab + 1;
    }
}

// A null why means the caller does not want the reason.
bool fail(std::string* why, std::string message) {
    if (why != nullptr) {
        *why = std::move(message);
    }
    return false;
}

}  // namespace

std::filesystem::path CatalogueTable::location_file(const std::filesystem::path& content_root,
                                                    int location) {
    return content_root / "catalogue" / ("loc" + std::to_string(location) + ".tsv");
}

std::filesystem::path CatalogueTable::single_file(const std::filesystem::path& content_root) {
    return content_root / "catalogue" / "single.tsv";
}

std::optional<CatalogueTable::Rows> CatalogueTable::read_rows(const std::filesystem::path& file,
                                                              std::size_t columns,
                                                              std::string* why) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        fail(why, "cannot open " + file.string());
        return std::nullopt;
    }
    Rows rows;
    std::string line;
    int line_number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so the number in a message matches the one a text editor shows.
        ++line_number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();  // a table saved with Windows line ends
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::vector<std::string> fields = split_tabs(line);
        bool complete = fields.size() == columns;
        for (const std::string& field : fields) {
            complete = complete && !field.empty();
        }
        if (!complete) {
            fail(why, file.filename().string() + " line " + std::to_string(line_number) +
                          ": expected " + std::to_string(columns) + " non-empty fields");
            return std::nullopt;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

std::optional<std::vector<CatalogueTable::Titles>> CatalogueTable::read_titles(
    const std::filesystem::path& file, int size, std::string* why) {
    std::optional<Rows> rows = read_rows(file, 3, why);
    if (!rows) {
        return std::nullopt;
    }
    // Comments and empty lines are gone by now, so this counts questions only. It also keeps the
    // indexing below in range.
    if (rows->size() != static_cast<std::size_t>(size)) {
        fail(why, file.filename().string() + ": " + std::to_string(rows->size()) +
                      " questions, expected " + std::to_string(size));
        return std::nullopt;
    }
    std::vector<Titles> titles;
    for (int i = 0; i < size; ++i) {
        const std::vector<std::string>& row = (*rows)[static_cast<std::size_t>(i)];
        // The written index must equal the row's position, which catches swapped or repeated rows
        // that the count alone would miss. The whole field must be a number: "7a" parses as 7 but
        // stops before the end, so it is rejected.
        int index = -1;
        const char* end = row[0].data() + row[0].size();
        const auto parsed = std::from_chars(row[0].data(), end, index);
        if (parsed.ec != std::errc{} || parsed.ptr != end || index != i) {
            fail(why, file.filename().string() + ": question " + std::to_string(i) +
                          " is numbered \"" + row[0] + "\"");
            return std::nullopt;
        }
        titles.push_back({row[1], row[2]});
    }
    return titles;
}

std::optional<std::vector<CatalogueTable::Cartoon>> CatalogueTable::read_cartoons(
    const std::filesystem::path& file, std::string* why) {
    // Any number of rows is accepted here; a table with none gives an empty list, not a failure.
    std::optional<Rows> rows = read_rows(file, 2, why);
    if (!rows) {
        return std::nullopt;
    }
    std::vector<Cartoon> cartoons;
    for (const std::vector<std::string>& row : *rows) {
        cartoons.push_back({row[0], row[1]});
    }
    return cartoons;
}

}  // namespace game
