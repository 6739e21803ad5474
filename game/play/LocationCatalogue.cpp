/*
 * Loads a location's titles from its table on awake and then answers lookups by question index. A
 * lookup outside the lists gives an empty text or no picture instead of failing. Built-in picture
 * names are written together with the titles; a pack location's names come separately through
 * install_picture(), and filling the titles leaves them untouched.
 */
#include "game/play/LocationCatalogue.hpp"

#include <optional>

#include "engine/Engine.hpp"
#include "game/play/BuiltInPhotos.hpp"
#include "game/play/CatalogueTable.hpp"

namespace game {

namespace {

// Lookups return references, so the empty answer has to be an object that outlives the call.
const std::string kNoText;

bool in_range(int i, std::size_t slots) {
    return i >= 0 && static_cast<std::size_t>(i) < slots;
}

}  // namespace

LocationCatalogue::LocationCatalogue(int location)
    : CartoonNameRus(static_cast<std::size_t>(locations::size(location))),
      CartoonNameEng(static_cast<std::size_t>(locations::size(location))),
      PhotoName(static_cast<std::size_t>(locations::size(location) + 1)),
      location_(location) {}

const std::string& LocationCatalogue::title(int i, Language language) const {
    const std::vector<std::string>& titles =
        language == Language::Russian ? CartoonNameRus : CartoonNameEng;
    return in_range(i, titles.size()) ? titles[static_cast<std::size_t>(i)] : kNoText;
}

const std::string& LocationCatalogue::photo_path(int i) const {
    return in_range(i, PhotoName.size()) ? PhotoName[static_cast<std::size_t>(i)] : kNoText;
}

tt::PictureRef LocationCatalogue::picture(int i) const {
    const std::string& path = photo_path(i);
    // An empty slot ends here, without asking the resources for a picture that has no name.
    return path.empty() ? nullptr : tt::Engine::current().resources().picture(path);
}

bool LocationCatalogue::install_picture(int slot, std::string name) {
    if (has_built_in_pictures() || !in_range(slot, PhotoName.size())) {
        tt::Engine::current().log().error("catalogue: location " + std::to_string(location_) +
                                          " has no picture slot " + std::to_string(slot));
        return false;
    }
    PhotoName[static_cast<std::size_t>(slot)] = std::move(name);
    return true;
}

void LocationCatalogue::awake() {
    fill();
}

void LocationCatalogue::fill() {
    tt::Engine& engine = tt::Engine::current();
    // The mirrored location reads the table of its source location, but asks for its own size().
    const int table_location =
        location_ == locations::mirrored ? locations::mirror_source : location_;
    const std::filesystem::path file =
        CatalogueTable::location_file(engine.resources().root(), table_location);
    std::string why;
    const std::optional<std::vector<CatalogueTable::Titles>> rows =
        CatalogueTable::read_titles(file, size(), &why);
    if (!rows) {
        // The location keeps empty titles: its questions cannot be solved, but nothing breaks.
        engine.log().error("catalogue: location " + std::to_string(location_) +
                           " stays empty: " + why);
        return;
    }
    for (int i = 0; i < size(); ++i) {
        // With 50 entries, mirrored entry 0 takes row 49 and entry 49 takes row 0.
        const int source = location_ == locations::mirrored ? size() - 1 - i : i;
        const CatalogueTable::Titles& row = (*rows)[static_cast<std::size_t>(source)];
        const auto slot = static_cast<std::size_t>(i);
        CartoonNameRus[slot] = row.rus;
        CartoonNameEng[slot] = row.eng;
        if (has_built_in_pictures()) {
            // The path follows the table row, not the slot, so a mirrored question keeps its own
            // picture.
            PhotoName[slot] = BuiltInPhotos::location1_path(source, row.rus);
        }
    }
    if (has_built_in_pictures()) {
        // The loop stops at size() - 1, so the extra end slot is filled here.
        PhotoName[static_cast<std::size_t>(end_slot())] = std::string(BuiltInPhotos::end_photo);
    }
}

}  // namespace game
