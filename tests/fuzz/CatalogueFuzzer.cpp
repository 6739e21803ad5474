// Fuzzes the catalogue tables: any bytes as a location's titles file and as the single-list
// file. A table is taken whole or rejected with a reason; nothing else may happen.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/play/CatalogueTable.hpp"

namespace {

// The tables are read from a file, as the game reads them; one file per fuzzing process.
const std::filesystem::path& table_file() {
    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() /
        ("toontiles-fuzz-" + std::to_string(::getpid()) + ".tsv");
    return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out(table_file(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::string why;
    for (int rows : {1, 30, 50}) {
        if (auto titles = game::CatalogueTable::read_titles(table_file(), rows, &why)) {
            if (titles->size() != static_cast<std::size_t>(rows)) {
                __builtin_trap();  // a table taken must hold every row asked for
            }
        } else if (why.empty()) {
            __builtin_trap();  // a rejected table says why
        }
    }
    why.clear();
    if (!game::CatalogueTable::read_cartoons(table_file(), &why) && why.empty()) {
        __builtin_trap();
    }
    return 0;
}
