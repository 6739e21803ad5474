#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/pictures/Picture.hpp"
#include "game/state/Language.hpp"
#include "game/state/Locations.hpp"

namespace game {

// The questions of one location, in the order in which they are asked: entry i of every list is
// question i. The lists have their slots from the moment the catalogue exists and are filled by
// index. The picture lists have one slot more than the location has questions: the end slot,
// whose picture the board shows once the last question has been solved.
//
// `PhotoName` names each picture for the engine's pictures: locations 1 and 11 by the resource
// path of a built-in picture; locations 2 to 10 by the names their location pack registered when
// it was installed (empty slots until then).
// Location 1 ("Cartoons") and 11 ("All-in-One", location 1's questions in reverse order, ending
// after 30) have built-in pictures; locations 2 to 10 come with their packs. The catalogue
// fills itself in awake() from the tables in content/catalogue.
class LocationCatalogue : public tt::ComponentOf<LocationCatalogue> {
public:
    explicit LocationCatalogue(int location);  // 1 to locations::count

    std::vector<std::string> CartoonNameRus;  // size() slots
    std::vector<std::string> CartoonNameEng;  // size() slots
    // size() + 1 slots: resource paths (locations 1 and 11) or installed pack pictures.
    std::vector<std::string> PhotoName;

    int location() const { return location_; }
    int size() const { return locations::size(location_); }
    int end_slot() const { return size(); }
    bool has_built_in_pictures() const { return locations::has_built_in_pictures(location_); }

    // The title of question i in that language; empty at the end slot.
    const std::string& title(int i, Language language) const;
    // The name of picture i; empty for a pack location's slot that holds no picture.
    const std::string& photo_path(int i) const;
    // Picture i, the end slot included, by its name. None when there is no such picture (yet).
    tt::PictureRef picture(int i) const;
    // Puts the name of a picture registered with the engine's pictures into slot 0 .. end_slot()
    // of a location 2 to 10. Refuses (false, with a log line) any other slot, and locations with
    // built-in pictures.
    bool install_picture(int slot, std::string name);

    void awake() override;

private:
    void fill();

    int location_;
};

}  // namespace game
