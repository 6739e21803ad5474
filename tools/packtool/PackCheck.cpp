/*
 * Opens a pack from bytes held in memory, pairs the names it lists with the location's install
 * table by position, and prints where each picture lands. A refused or surplus picture is only
 * reported. The result is 1 just when the file cannot be read or the pack cannot be opened, so a
 * pack that leaves questions without pictures still gives 0.
 */
#include "tools/packtool/PackCheck.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/packs/AssetPack.hpp"
#include "game/packs/InstallOrder.hpp"
#include "game/state/Locations.hpp"

namespace packtool {

// Only the input stream is tested at the end: copying an empty file sets the fail bit of `bytes`,
// not of `in`, so an empty file gives an empty string rather than none.
std::optional<std::string> read_whole_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        return std::nullopt;
    }
    return bytes.str();
}

int check_pack(const std::filesystem::path& file, int location) {
    const std::optional<std::string> read = read_whole_file(file);
    if (!read) {
        std::fprintf(stderr, "packtool: cannot read %s\n", file.string().c_str());
        return 1;
    }
    const std::string& bytes = *read;
    std::string why;
    const auto pack =
        tt::AssetPack::open(std::as_bytes(std::span(bytes.data(), bytes.size())), &why);
    if (!pack) {
        std::printf("%s: the game would show \"Error\": %s\n", file.string().c_str(), why.c_str());
        return 1;
    }
    for (const std::string& name : pack->passed_over()) {
        std::printf("warning: %s takes no position (a folder, or a file the computer added)\n",
                    name.c_str());
    }
    const std::span<const int> table = game::install_order::of(location);
    const std::vector<std::string>& names = pack->names();
    // Indexed by question number, not by position, so a question named by two positions would
    // still count once.
    std::vector<bool> pictured(static_cast<std::size_t>(game::locations::size(location)), false);
    for (std::size_t position = 0; position < names.size(); ++position) {
        const std::string& name = names[position];
        const bool usable = static_cast<bool>(pack->picture(name));
        // This test comes first because table[position] would read past the table's end for such
        // an entry.
        if (position >= table.size()) {
            std::printf("%02zu %s: beyond the location's %zu positions, never shown\n", position,
                        name.c_str(), table.size());
        } else if (usable) {
            std::printf("%02zu %s -> question %d\n", position, name.c_str(), table[position]);
            pictured[static_cast<std::size_t>(table[position])] = true;
        } else {
            std::printf("%02zu %s: refused, question %d gets no picture\n", position, name.c_str(),
                        table[position]);
        }
    }
    for (const std::string& problem : pack->problems()) {
        std::printf("refused: %s\n", problem.c_str());
    }
    // With 20 questions and 3 left without a picture, the summary line says 17.
    std::size_t without = 0;
    for (std::size_t question = 0; question < pictured.size(); ++question) {
        without += pictured[question] ? 0 : 1;
    }
    std::printf("%s: %zu of location %d's questions get a picture\n", file.string().c_str(),
                pictured.size() - without, location);
    return 0;
}

}  // namespace packtool
