/*
 * Finds, decodes and caches pictures by name. A request is answered from entries_, refused through
 * missing_, taken over from the worker through pending_, or else decoded on the spot; prefetch()
 * fills pending_, and update() moves finished work into the cache. Both decoding routes use
 * fitted_source() and end in keep(), which records a success or failure and then trims.
 * decoded_bytes_ must change with every entry added or removed, as trim() relies on it.
 */
#include "engine/pictures/Resources.hpp"

#include <SDL_image.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "engine/core/PlatformLog.hpp"
#include "engine/pictures/PictureFit.hpp"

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
            // The extension is appended, not replaced, so a dot within the name survives: "a.b"
            // looks for "a.b.png". The first file that opens decides; if it cannot be decoded, the
            // other extensions are not tried.
            std::filesystem::path file = base;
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
            return picture;
        }
        *why = "no picture at " + name;
        return nullptr;
    };
}

// Its pixels and its texture.
std::size_t bytes_of(const Picture& picture) {
    // Widened before multiplying, so a large picture does not overflow int. 1000 x 500 counts as
    // 4,000,000 bytes.
    return static_cast<std::size_t>(picture.width()) * static_cast<std::size_t>(picture.height()) *
           4 * 2;
}

}  // namespace

Resources::Resources(std::filesystem::path content_root, PlatformLog& log)
    : Resources(std::move(content_root), log, Limits{}) {}

Resources::Resources(std::filesystem::path content_root, PlatformLog& log, Limits limits)
    : root_(std::move(content_root)), log_(log), limits_(limits) {
    init_decoders();
}

// Replaces the source and forgets all that was known under the name, a past failure included, so
// the next request uses the new source. Those who hold the old picture keep it.
void Resources::add(std::string name, PictureSource source) {
    if (auto it = entries_.find(name); it != entries_.end()) {
        decoded_bytes_ -= it->second.bytes;
        entries_.erase(it);
    }
    pending_.erase(name);  // a decode of the old source under way is ignored when it lands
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

// Sets the box for sources made from now on. Entries already cached are not dropped here; a later
// rise in the output scale compares them with the new box.
void Resources::show_within(Vec2 canvas_box) {
    shown_box_ = canvas_box;
}

void Resources::set_output_scale(float scale) {
    // The scale only grows: after 1.5, a return to 1.0 is ignored and the sharper pictures stay,
    // so going back and forth does not decode everything again.
    if (scale <= 0 || (output_scale_ > 0 && scale <= output_scale_)) {
        return;
    }
    output_scale_ = scale;
    // Pictures fitted to another box are decoded again when next asked for; their holders keep
    // showing them until then.
    int w = 0, h = 0;
    output_box(&w, &h);
    std::erase_if(entries_, [&](const auto& item) {
        const Entry& entry = item.second;
        if (entry.box_w == w && entry.box_h == h) {
            return false;
        }
        decoded_bytes_ -= entry.bytes;
        return true;
    });
}

void Resources::output_box(int* w, int* h) const {
    // Until a scale is set, 1 stands in. The box rounds up so that pictures do not fall short of
    // the shown size: 100.5 at scale 1.5 is 150.75, so 151.
    const float scale = output_scale_ > 0 ? output_scale_ : 1.0f;
    *w = static_cast<int>(std::ceil(shown_box_.x * scale));
    *h = static_cast<int>(std::ceil(shown_box_.y * scale));
}

PictureSource Resources::fitted_source(std::string_view name) const {
    int w = 0, h = 0;
    output_box(&w, &h);
    PictureSource source = source_for(name);
    // With no box to fit, the picture keeps its full size.
    if (w <= 0 || h <= 0) {
        return source;
    }
    // The box is captured by value, because the source may run later on the worker while the main
    // thread changes these settings.
    return [source = std::move(source), w, h](const std::string& picture_name,
                                              std::string* why) -> std::shared_ptr<Picture> {
        // Made inside the call because the box belongs to the thread that decodes, which is known
        // only now.
        const DecodeFit fit(w, h);
        std::shared_ptr<Picture> picture = source(picture_name, why);
        // A source that makes its pixels without decoding them is shrunk here.
        if (picture) {
            if (SDL_Surface* smaller = shrink_to_fit(picture->surface(), w, h)) {
                picture = std::make_shared<Picture>(smaller, picture_name);
            }
        }
        return picture;
    };
}

// Gives the picture at once, waiting for the worker or decoding here if it must. Null means that
// it failed, now or earlier. Each hit takes a higher last_asked, which is the age trim() goes by.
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
        // The request ends here either way: claim() gives the worker's result, or withdraws a job
        // not yet started and leaves the decoding to the lines below.
        pending_.erase(it);
        if (std::optional<PictureWorker::Result> done = worker_.claim(serial)) {
            return keep(key, std::move(done->picture), done->why);
        }
    }
    std::string why;
    std::shared_ptr<Picture> decoded = fitted_source(name)(key, &why);
    return keep(key, std::move(decoded), why);
}

void Resources::prefetch(std::string_view name) {
    update();
    if (auto it = entries_.find(name); it != entries_.end()) {
        it->second.last_asked = ++asks_;
        return;
    }
    // A name that has failed or is already on its way is not queued again, so calling this every
    // frame is cheap.
    if (name.empty() || missing_.contains(name) || pending_.contains(name)) {
        return;
    }
    // Tells this request from earlier ones for the same name, which may still be under way.
    const std::uint64_t serial = next_serial_++;
    pending_.emplace(std::string(name), serial);
    worker_.queue(serial, std::string(name), fitted_source(name));
}

void Resources::update() {
    for (PictureWorker::Result& done : worker_.finished()) {
        auto it = pending_.find(done.name);
        // Both name and serial must match. If request 4 was dropped by add() and the name queued
        // again as 7, result 4 is skipped and 7 stays pending.
        if (it == pending_.end() || it->second != done.serial) {
            continue;  // replaced by add(), or already decoded here
        }
        pending_.erase(it);
        keep(done.name, std::move(done.picture), done.why);
    }
    trim();
}

PictureRef Resources::keep(const std::string& name, std::shared_ptr<Picture> picture,
                           const std::string& why) {
    if (!picture) {
        log_.warning("resources: " + why);
        // Remembered so that the failure is logged once and not tried each frame; add() clears it.
        missing_.insert(name);
        return nullptr;
    }
    PictureRef kept = std::move(picture);  // held here, so trim() cannot take it back at once
    const std::size_t bytes = bytes_of(*kept);
    Entry& entry = entries_[name];
    // Takes off what the name's earlier entry counted before adding the new size: a total of 10
    // with 3 replaced by 5 becomes 12.
    decoded_bytes_ = decoded_bytes_ - entry.bytes + bytes;
    int box_w = 0, box_h = 0;
    output_box(&box_w, &box_h);
    entry = Entry{kept, bytes, ++asks_, box_w, box_h};
    trim();
    return kept;
}

// Drops the longest unasked pictures until both limits hold or none is left that only the cache
// holds. Held pictures count towards decoded_bytes_ but are never dropped, so the total can stay
// above max_bytes while they are in use.
void Resources::trim() {
    // Runs every frame: no allocation, a few entries scanned.
    const auto unheld = [](const Entry& entry) { return entry.picture.use_count() == 1; };
    std::size_t unheld_count = 0;
    for (const auto& [name, entry] : entries_) {
        unheld_count += unheld(entry) ? 1 : 0;
    }
    // With look_ahead at 2 and three unheld pictures, one goes even if memory is plentiful. A
    // count above zero also means that the scan below finds an entry to erase.
    while (unheld_count > 0 &&
           (unheld_count > limits_.look_ahead || decoded_bytes_ > limits_.max_bytes)) {
        auto oldest = entries_.end();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (unheld(it->second) &&
                (oldest == entries_.end() || it->second.last_asked < oldest->second.last_asked)) {
                oldest = it;
            }
        }
        // The size is read before the erase, which destroys the entry.
        decoded_bytes_ -= oldest->second.bytes;
        entries_.erase(oldest);
        --unheld_count;
    }
}

}  // namespace tt
