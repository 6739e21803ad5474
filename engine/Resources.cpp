/*
 * Finds pictures by name, decodes them on demand or ahead of time, and bounds the memory they
 * take. A request first collects what the worker has finished, then tries the kept entries, the
 * known failures and a decode under way, and only then decodes on the calling thread. Successes
 * and failures alike pass through keep(), which files them and trims. The entries, pending
 * serials, missing names and byte total describe one state, so they must change together.
 */
#include "engine/Resources.hpp"

#include <SDL_image.h>

#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/PlatformLog.hpp"

namespace tt {

namespace {

// The decoders load their libraries on first use; that must not race between two threads.
void init_decoders() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// A built-in picture: the first of the file names that exists, read and decoded when asked.
PictureSource built_in(std::filesystem::path base) {
    return [base = std::move(base)](const std::string& name,
                                    std::string* why) -> std::shared_ptr<Picture> {
        for (const char* extension : {".png", ".jpg", ".jpeg"}) {
            std::filesystem::path file = base;
            // Appending keeps dots within a name: "v1.2" becomes "v1.2.png", where
            // replace_extension would give "v1.png".
            file += extension;
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                continue;
            }
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
            std::shared_ptr<Picture> picture =
                Picture::decode(std::as_bytes(std::span(bytes)), name, why);
            if (!picture) {
                *why = "cannot decode " + file.string() + ": " + *why;
            }
            // The first file that opens settles the search, so a .png that fails to decode does
            // not fall through to a .jpg beside it.
            return picture;
        }
        *why = "no picture at " + name;
        return nullptr;
    };
}

std::size_t bytes_of(const Picture& picture) {
    // Counts four bytes a pixel, so 1024 by 512 gives 2,097,152. Widening before the
    // multiplication keeps large pictures from overflowing int.
    return static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) *
           4;
}

}  // namespace

Resources::Resources(std::filesystem::path content_root, PlatformLog& log)
    : Resources(std::move(content_root), log, Limits{}) {}

Resources::Resources(std::filesystem::path content_root, PlatformLog& log, Limits limits)
    : root_(std::move(content_root)), log_(log), limits_(limits) {
    init_decoders();
}

void Resources::add(std::string name, PictureSource source) {
    if (auto it = entries_.find(name); it != entries_.end()) {
        // The size leaves the total before the entry that records it is erased. Callers still
        // holding the old picture keep it alive.
        decoded_bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
    pending_.erase(name);  // a decode of the old source under way is ignored when it lands
    // A name that failed earlier gets a fresh try with the new source.
    missing_.erase(name);
    sources_.insert_or_assign(std::move(name), std::move(source));
}

PictureSource Resources::source_for(std::string_view name) const {
    if (auto it = sources_.find(name); it != sources_.end()) {
        return it->second;
    }
    // Picture names are UTF-8 (many are Cyrillic), whatever the system's own encoding.
    return built_in(root_ / std::filesystem::path(std::u8string(name.begin(), name.end())));
}

PictureRef Resources::picture(std::string_view name) {
    update();
    if (auto it = entries_.find(name); it != entries_.end()) {
        it->second.last_asked = ++asks_;
        return it->second.picture;
    }
    if (missing_.contains(name)) {
        return nullptr;
    }
    const std::string key(name);
    if (auto it = pending_.find(name); it != pending_.end()) {
        const std::uint64_t serial = it->second;
        // Forgetting the serial first makes update() ignore this decode should it land later. If
        // claim() yields nothing, the picture is decoded here instead.
        pending_.erase(it);
        if (std::optional<PictureWorker::Result> done = worker_.claim(serial)) {
            return keep(key, std::move(done->picture), done->why);
        }
    }
    std::string why;
    std::shared_ptr<Picture> decoded = source_for(name)(key, &why);
    return keep(key, std::move(decoded), why);
}

void Resources::prefetch(std::string_view name) {
    update();
    if (auto it = entries_.find(name); it != entries_.end()) {
        // Prefetching counts as asking, so a picture wanted soon is not the next one trimmed.
        it->second.last_asked = ++asks_;
        return;
    }
    if (name.empty() || missing_.contains(name) || pending_.contains(name)) {
        return;
    }
    // The serial tells two decodes of one name apart: if 7 is under way when add() replaces the
    // source and a new prefetch gets 8, update() drops result 7 and keeps 8.
    const std::uint64_t serial = next_serial_++;
    pending_.emplace(std::string(name), serial);
    worker_.queue(serial, std::string(name), source_for(name));
}

void Resources::update() {
    for (PictureWorker::Result& done : worker_.finished()) {
        auto it = pending_.find(done.name);
        if (it == pending_.end() || it->second != done.serial) {
            continue;  // replaced by add(), or already decoded here
        }
        pending_.erase(it);
        keep(done.name, std::move(done.picture), done.why);
    }
    // Trims even when no decode has finished, since callers may have released pictures since the
    // last call.
    trim();
}

PictureRef Resources::keep(const std::string& name, std::shared_ptr<Picture> picture,
                           const std::string& why) {
    if (!picture) {
        log_.warning("resources: " + why);
        // Remembering the failure stops later requests from decoding and logging it again, until
        // add() clears the name.
        missing_.insert(name);
        return nullptr;
    }
    PictureRef kept = std::move(picture);  // held here, so trim() cannot take it back at once
    const std::size_t bytes = bytes_of(*kept);
    Entry& entry = entries_[name];
    // Takes off the size of any entry being replaced, so a name is counted once: a total of 5000
    // with 400 replaced by 1000 becomes 5600.
    decoded_bytes_ = decoded_bytes_ - entry.bytes + bytes;
    entry = Entry{kept, bytes, ++asks_};
    trim();
    return kept;
}

void Resources::trim() {
    // Runs every frame: no allocation, a few entries scanned.
    const auto unheld = [](const Entry& entry) { return entry.picture.use_count() == 1; };
    std::size_t unheld_count = 0;
    for (const auto& [name, entry] : entries_) {
        unheld_count += unheld(entry) ? 1 : 0;
    }
    // Drops the least recently asked unheld pictures until both limits are met: with look_ahead 3
    // and five unheld, two go even if the bytes fit. Held pictures stay, so the total can remain
    // above max_bytes once nothing unheld is left.
    while (unheld_count > 0 &&
           (unheld_count > limits_.look_ahead || decoded_bytes_ > limits_.max_bytes)) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (unheld(it->second) &&
                (oldest == entries_.end() || it->second.last_asked < oldest->second.last_asked)) {
                oldest = it;
            }
        }
        decoded_bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
        --unheld_count;
    }
}

}  // namespace tt
