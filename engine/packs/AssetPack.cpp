/*
 * Turns a ZIP held in memory into an AssetPack and answers lookups by entry name. open() wraps the
 * bytes in a libzip archive and hands it to an AssetPackReader, which goes over the entries twice:
 * first their metadata alone, to apply the limits, then their contents. The pack is sorted only
 * after both passes, because the second finds entries by the position the first gave them. From
 * then on find() relies on that order, and picture() and header() go through find().
 */
#include "engine/packs/AssetPack.hpp"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "engine/packs/PackPicture.hpp"

namespace tt {

namespace {

bool plain_name(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string_view::npos;
}

bool same_letters(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// A folder, or a file that a computer adds to what it zips without being asked: the Finder's
// ".DS_Store" and "__MACOSX/" copies, Explorer's "Thumbs.db", any hidden file.
bool passed_over(std::string_view name) {
    // The empty name must be caught first, since back() needs a character. Names ending in a slash
    // leave here too, so `file` below has at least one character for front().
    if (name.empty() || name.back() == '/' || name.back() == '\\') {
        return true;
    }
    // Only the first folder is compared: "__MACOSX/a.png" is passed over, while
    // "art/__MACOSX/a.png" goes on and is refused for its path parts.
    const std::size_t slash = name.find_first_of("/\\");
    if (slash != std::string_view::npos && name.substr(0, slash) == "__MACOSX") {
        return true;
    }
    const std::size_t last_slash = name.find_last_of("/\\");
    const std::string_view file =
        last_slash == std::string_view::npos ? name : name.substr(last_slash + 1);
    return file.front() == '.' || same_letters(file, "Thumbs.db");
}

// Takes the text before zip_error_fini, which may free it, and leaves the error finished: callers
// must not use it again.
std::string zip_reason(zip_error_t* error) {
    std::string reason = zip_error_strerror(error);
    zip_error_fini(error);
    return reason;
}

}  // namespace

// Reads one archive into a pack, entry by entry, under the limits.
class AssetPackReader {
public:
    AssetPackReader(zip_t* archive, const AssetPack::Limits& limits,
                    std::shared_ptr<SpillFile> spill)
        : archive_(archive), limits_(limits), spill_(std::move(spill)) {}

    std::shared_ptr<AssetPack> read(std::string* why) {
        const zip_int64_t count = zip_get_num_entries(archive_, 0);
        if (count < 0 || static_cast<std::size_t>(count) > limits_.max_entries) {
            *why = "pack has " + std::to_string(count) + " entries, more than the " +
                   std::to_string(limits_.max_entries) + " a pack may hold";
            return nullptr;
        }
        auto pack = std::make_shared<AssetPack>();
        // Positions rather than pointers, because entries_ may move its elements as it grows.
        std::vector<std::pair<std::size_t, zip_uint64_t>> readable;  // entry, archive index
        std::size_t claimed_total = 0;
        for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
            zip_stat_t stat;
            zip_stat_init(&stat);
            if (zip_stat_index(archive_, i, 0, &stat) != 0 || (stat.valid & ZIP_STAT_NAME) == 0) {
                *why = "pack entry " + std::to_string(i) + " cannot be read";
                return nullptr;
            }
            const std::string name = stat.name;
            if (passed_over(name)) {
                pack->passed_over_.push_back(name);
                continue;
            }
            // A refused entry skips the sum below, so its claimed size does not count towards
            // max_total_bytes.
            if (const std::string problem = refusal(stat); !problem.empty()) {
                refuse(*pack, name, problem);
                continue;
            }
            // With the default limits, eight entries of 8 MiB add up to exactly 64 MiB and pass; a
            // ninth of any size above zero fails the pack before anything is unpacked.
            claimed_total += static_cast<std::size_t>(stat.size);
            if (claimed_total > limits_.max_total_bytes) {
                *why = "pack unpacks to more than " + std::to_string(limits_.max_total_bytes) +
                       " bytes";
                return nullptr;
            }
            readable.emplace_back(pack->entries_.size(), i);
            pack->entries_.push_back({name, {}, {}, pack->entries_.size()});
        }
        bool usable = false;
        for (const auto& [position, index] : readable) {
            AssetPack::Entry& entry = pack->entries_[position];
            std::string problem;
            auto bytes = read_entry(index, &problem);
            // When read_entry fails, `header` stays empty and `problem` holds its reason, so
            // unreadable bytes, unknown formats and oversized pictures all end in the one refusal
            // below.
            std::optional<PictureHeader> header;
            if (bytes) {
                header = read_picture_header(*bytes, &problem);
            }
            if (header && (header->width > limits_.max_picture_side ||
                           header->height > limits_.max_picture_side)) {
                problem = "a picture of " + std::to_string(header->width) + " x " +
                          std::to_string(header->height) + " pixels, larger than " +
                          std::to_string(limits_.max_picture_side) + " either way";
                header.reset();
            }
            if (!header) {
                pack->problems_.push_back(entry.name + ": " + problem);
                continue;
            }
            entry.bytes = keep(std::move(bytes));
            pack->bytes_held_ += entry.bytes.bytes_in_memory();
            pack->bytes_spilled_ += entry.bytes.size() - entry.bytes.bytes_in_memory();
            entry.header = *header;
            usable = true;
        }
        // `count` includes the entries passed over, so an archive of folders alone fails here too,
        // with no reasons to append.
        if (count > 0 && !usable) {
            *why = "none of the pack's " + std::to_string(count) +
                   " entries is a picture the game can use";
            for (const std::string& problem : pack->problems_) {
                *why += "; " + problem;
            }
            return nullptr;
        }
        finish(*pack);
        return pack;
    }

private:
    std::string refusal(const zip_stat_t& stat) const {
        if (!plain_name(stat.name)) {
            return "a name with path parts";
        }
        // read_entry allocates and counts by this size, so an entry that does not state it cannot
        // be read.
        if ((stat.valid & ZIP_STAT_SIZE) == 0) {
            return "no size";
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 &&
            stat.encryption_method != ZIP_EM_NONE) {
            return "encrypted";
        }
        if (stat.size > limits_.max_entry_bytes) {
            return "unpacks to " + std::to_string(stat.size) + " bytes, more than " +
                   std::to_string(limits_.max_entry_bytes);
        }
        return {};
    }

    static void refuse(AssetPack& pack, const std::string& name, const std::string& problem) {
        pack.entries_.push_back({name, {}, {}, pack.entries_.size()});
        pack.problems_.push_back(name + ": " + problem);
    }

    // The entry's bytes, exactly as many as it claims: a stream that gives fewer or more, or
    // fails its checksum, is refused.
    std::shared_ptr<std::vector<std::byte>> read_entry(zip_uint64_t index, std::string* why) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        zip_stat_index(archive_, index, 0, &stat);
        zip_file_t* file = zip_fopen_index(archive_, index, 0);
        if (file == nullptr) {
            *why = std::string("cannot be opened (") + zip_strerror(archive_) + ")";
            return nullptr;
        }
        // The first pass has bounded this entry's size, so the buffer is at most max_entry_bytes
        // long.
        auto bytes = std::make_shared<std::vector<std::byte>>(static_cast<std::size_t>(stat.size));
        zip_uint64_t got = 0;
        while (got < stat.size) {
            const zip_int64_t n = zip_fread(file, bytes->data() + got, stat.size - got);
            if (n <= 0) {
                break;
            }
            got += static_cast<zip_uint64_t>(n);
        }
        std::byte extra{};
        // One read past the claimed size does two things: it finds surplus bytes, and it takes the
        // stream to its end, where libzip compares the checksum. An entry claiming 10 bytes but
        // holding 12 has got = 10 and beyond = 1. A stream that stopped short skips this read and
        // keeps beyond at 0, which picks the last message.
        const zip_int64_t beyond = got == stat.size ? zip_fread(file, &extra, 1) : 0;
        // Copied now because the text belongs to `file`, which the next line frees.
        const std::string file_error = zip_file_strerror(file);
        zip_fclose(file);
        if (got != stat.size || beyond != 0) {
            *why = beyond > 0   ? "holds more bytes than it claims"
                   : beyond < 0 ? "is damaged (" + file_error + ")"
                                : "holds fewer bytes than it claims";
            return nullptr;
        }
        return bytes;
    }

    // A checked entry's bytes into the spill file when there is one (and it takes them).
    EntryBytes keep(std::shared_ptr<std::vector<std::byte>> bytes) {
        std::uint64_t offset = 0;
        std::string ignored;
        // A failed append is no error for the pack: `bytes` has not been moved yet, so it can
        // still be kept in memory, and the reason is dropped.
        if (spill_ && spill_->append(*bytes, &offset, &ignored)) {
            return EntryBytes(spill_, offset, bytes->size());
        }
        return EntryBytes(std::move(bytes));
    }

    // std::sort does not keep equal elements in order, so archive_order decides between entries of
    // one name; lower_bound in find() then gives the one stored first. names_ is filled after the
    // sort so that both lists share their indexes.
    static void finish(AssetPack& pack) {
        std::sort(pack.entries_.begin(), pack.entries_.end(), [](const auto& a, const auto& b) {
            return a.name != b.name ? a.name < b.name : a.archive_order < b.archive_order;
        });
        pack.names_.reserve(pack.entries_.size());
        for (const AssetPack::Entry& entry : pack.entries_) {
            pack.names_.push_back(entry.name);
        }
    }

    zip_t* archive_;
    const AssetPack::Limits& limits_;
    std::shared_ptr<SpillFile> spill_;
};

std::shared_ptr<const AssetPack> AssetPack::open(std::span<const std::byte> bytes,
                                                 std::string* why) {
    return open(bytes, why, Limits{});
}

std::shared_ptr<const AssetPack> AssetPack::open(std::span<const std::byte> bytes, std::string* why,
                                                 const Limits& limits,
                                                 std::shared_ptr<SpillFile> spill) {
    if (bytes.empty()) {
        *why = "an empty answer is not a pack";
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    // The source does not copy `bytes` (the 0 leaves them to the caller to free), so they must
    // stay valid for the whole call. Afterwards they can go: each entry kept has been unpacked
    // into memory of its own or into the spill file.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        *why = "cannot read the pack: " + zip_reason(&error);
        return nullptr;
    }
    // No consistency check of the local headers against the central directory: a ZIP written
    // to a pipe leaves sizes and checksums out of its local headers, and every entry's size and
    // checksum are checked as it is read.
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        // A failed open leaves the source with the caller; after a successful one it belongs to
        // the archive and goes with zip_discard.
        zip_source_free(source);
        *why = "not a pack (" + zip_reason(&error) + ")";
        return nullptr;
    }
    zip_error_fini(&error);
    std::shared_ptr<AssetPack> pack = AssetPackReader(archive, limits, std::move(spill)).read(why);
    zip_discard(archive);
    return pack;
}

// Needs entries_ sorted by name. A refused entry is found as well, so callers must look at its
// bytes.
const AssetPack::Entry* AssetPack::find(std::string_view name) const {
    const auto found =
        std::lower_bound(entries_.begin(), entries_.end(), name,
                         [](const Entry& e, std::string_view n) { return e.name < n; });
    return found != entries_.end() && found->name == name ? &*found : nullptr;
}

PictureSource AssetPack::picture(std::string_view name) const {
    const Entry* entry = find(name);
    if (entry == nullptr || !entry->bytes) {
        return {};
    }
    return pack_picture(entry->bytes, entry->header);
}

std::optional<PictureHeader> AssetPack::header(std::string_view name) const {
    const Entry* entry = find(name);
    if (entry == nullptr || !entry->bytes) {
        return std::nullopt;
    }
    return entry->header;
}

}  // namespace tt
