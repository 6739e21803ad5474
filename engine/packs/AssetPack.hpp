#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/packs/PictureHeader.hpp"
#include "engine/packs/SpillFile.hpp"
#include "engine/pictures/PictureSource.hpp"

namespace tt {

// A location pack: a ZIP file read from memory, whose entries are pictures.
//
// Order: names() lists every entry of the archive, sorted by the bytes of its UTF-8 name
// ("07.png" before "10.png", "B" before "a"), whatever order the archive stores them in, so that a
// pack lists the same however it was zipped. Packs for the game name their entries so that this
// order is the order the game installs them in.
//
// The bytes come from outside, so everything is bounded before it is allocated and counted again
// while it is read. A file that is not a ZIP, has more entries than `max_entries` or unpacks to
// more than `max_total_bytes` gives no pack. A single entry that breaks a bound of its own (a
// name with path parts, more than `max_entry_bytes`, a size or checksum that does not hold, not
// a PNG or JPEG, a picture larger than `max_picture_side` either way) is refused alone: it keeps
// its place in names(), gives no picture, and its reason is in problems().
//
// Folders and the files an operating system adds to what it zips (".DS_Store", "Thumbs.db",
// anything under "__MACOSX/", any name starting with ".") take no place at all: they are left
// out of names(), so they shift no picture, and listed in passed_over(). An archive whose
// entries are all refused or passed over gives no pack; one without any entry is an empty pack.
//
// Opened with a SpillFile, the pack writes each checked entry there and keeps only where it lies,
// so that a pack costs the game next to no memory until its pictures are decoded (an entry that
// cannot be written is kept in memory instead).
class AssetPack {
public:
    struct Limits {
        std::size_t max_entries = 200;  // a location uses at most 51
        std::size_t max_entry_bytes = std::size_t{8} << 20;
        std::size_t max_total_bytes = std::size_t{64} << 20;
        int max_picture_side = 4096;  // pixels, either way
    };

    static std::shared_ptr<const AssetPack> open(std::span<const std::byte> bytes,
                                                 std::string* why);
    static std::shared_ptr<const AssetPack> open(std::span<const std::byte> bytes, std::string* why,
                                                 const Limits& limits,
                                                 std::shared_ptr<SpillFile> spill = nullptr);

    const std::vector<std::string>& names() const { return names_; }
    // The source that decodes the named entry as a picture; none for a name the pack does not
    // hold or an entry it refused.
    PictureSource picture(std::string_view name) const;
    // The header of the named picture, none as for picture().
    std::optional<PictureHeader> header(std::string_view name) const;
    // "NAME: reason" for every refused entry, in the order of names().
    const std::vector<std::string>& problems() const { return problems_; }
    // The names of the entries that take no place, in the archive's order.
    const std::vector<std::string>& passed_over() const { return passed_over_; }
    // The unpacked bytes the pack keeps in memory, and those it keeps in its SpillFile.
    std::size_t bytes_held() const { return bytes_held_; }
    std::size_t bytes_spilled() const { return bytes_spilled_; }

private:
    struct Entry {
        std::string name;
        EntryBytes bytes;  // none when refused
        PictureHeader header;
        std::size_t archive_order = 0;  // keeps entries of the same name in the archive's order
    };
    const Entry* find(std::string_view name) const;

    std::vector<Entry> entries_;  // sorted by name
    std::vector<std::string> names_;
    std::vector<std::string> problems_;
    std::vector<std::string> passed_over_;
    std::size_t bytes_held_ = 0;
    std::size_t bytes_spilled_ = 0;

    friend class AssetPackReader;
};

}  // namespace tt
