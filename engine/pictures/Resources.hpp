#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.hpp"
#include "engine/pictures/Picture.hpp"
#include "engine/pictures/PictureSource.hpp"
#include "engine/pictures/PictureWorker.hpp"

namespace tt {

class PlatformLog;

// The game's pictures by name, decoded ahead on a worker thread and kept within a bound.
//
// Names: a built-in picture is named by its resource path under the content folder, "Photo/Лого"
// being content/Photo/Лого.png (or .jpg, .jpeg). Any other picture is registered under a name of
// its own with add(); a registered name hides a built-in file of the same name.
//
// How a location pack registers its pictures: when the pack arrives, give each entry a name that
// cannot be a resource path, such as "pack:4/Aladdin", and register its source in the same frame:
//     resources.add("pack:4/Aladdin", picture_bytes(entry_bytes));   // or a source of its own
// then store the name, not a picture, in the catalogue slot. Registering costs no decode. The
// board asks picture(name) when it shows the question and prefetch(next name) for the one after,
// exactly as for built-in pictures; the decode then runs on the worker, under the same bound.
//
// Memory: the cache keeps every picture that something else still holds (an image on screen),
// at most `look_ahead` that nobody holds (the most recently asked or prefetched), and drops the
// oldest unheld ones while the decoded total is above `max_bytes`; a picture counts twice there,
// its pixels and the texture a renderer makes of them. A dropped picture's texture goes when its
// last holder lets go of it; asking for it again decodes it again.
//
// Size: the game says how large its pictures are shown (show_within, canvas pixels) and the
// renderers how many output pixels a canvas pixel has (set_output_scale); a picture larger than
// that box on the output is shrunk on the worker, right after it is decoded, to fit it. It then
// takes no more memory than it can show, and is drawn as a plain copy, not scaled every frame.
//
// Main thread only, except the sources, which run on the worker.
class Resources {
public:
    struct Limits {
        std::size_t max_bytes = 24u << 20;  // decoded pixels, in use or not
        std::size_t look_ahead = 3;         // decoded pictures kept that nobody holds
    };

    Resources(std::filesystem::path content_root, PlatformLog& log);
    Resources(std::filesystem::path content_root, PlatformLog& log, Limits limits);
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // Registers (or replaces) the picture called `name`; a decoded picture of that name is
    // dropped from the cache, so the next ask gives the new one.
    void add(std::string name, PictureSource source);
    bool registered(std::string_view name) const { return sources_.contains(name); }

    // The picture now: from the cache, from the worker (waiting for a decode under way), or
    // decoded here. None, with one log line per name, when the name gives no picture.
    PictureRef picture(std::string_view name);
    // Asks the worker to decode the picture, so that a later picture() finds it ready.
    void prefetch(std::string_view name);
    // The largest box, in canvas pixels, that a picture is shown in; none (zero) keeps pictures
    // at the size they come in.
    void show_within(Vec2 canvas_box);
    // Output pixels per canvas pixel of a renderer; the largest one told is kept, so that a
    // small screenshot does not shrink what a large window shows. Until one is told, 1.
    void set_output_scale(float scale);

    // Takes in what the worker has finished and applies the bound; picture() and prefetch() do
    // this too, the frame loop calls it once a frame.
    void update();

    // Calls `visit` with each decoded picture the cache holds, the look-ahead included, for a
    // renderer to make their textures before a board shows them.
    template <class Visit>
    void for_each_decoded(Visit&& visit) const {
        for (const auto& [name, entry] : entries_) {
            visit(entry.picture);
        }
    }

    std::size_t decoded_bytes() const { return decoded_bytes_; }
    std::size_t decoded_count() const { return entries_.size(); }
    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path font_file() const { return root_ / "fonts" / "game.ttf"; }

private:
    struct Entry {
        PictureRef picture;
        std::size_t bytes = 0;
        std::uint64_t last_asked = 0;
        int box_w = 0;  // the output box it was fitted to (0: none)
        int box_h = 0;
    };
    PictureSource source_for(std::string_view name) const;
    // The source of `name`, shrinking what it gives to the output box.
    PictureSource fitted_source(std::string_view name) const;
    void output_box(int* w, int* h) const;
    PictureRef keep(const std::string& name, std::shared_ptr<Picture> picture,
                    const std::string& why);
    void trim();

    std::filesystem::path root_;
    PlatformLog& log_;
    Limits limits_;
    std::map<std::string, PictureSource, std::less<>> sources_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::map<std::string, std::uint64_t, std::less<>> pending_;  // name -> worker request
    std::set<std::string, std::less<>> missing_;                 // told once, asked no more
    Vec2 shown_box_{0, 0};
    float output_scale_ = 0.0f;  // none told yet
    std::size_t decoded_bytes_ = 0;
    std::uint64_t asks_ = 0;  // a clock of asks, for least-recently-asked
    std::uint64_t next_serial_ = 1;
    PictureWorker worker_;  // last: it stops before the sources it may be running go
};

}  // namespace tt
