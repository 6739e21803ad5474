/*
 * Builds the hook that opens a downloaded archive as an asset pack and then frees the archive's
 * bytes, and picks the directory for the pack's spill file.
 */
#include "engine/packs/ArrivingPack.hpp"

#include <span>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tt {

namespace {

// The allocator keeps freed memory for later by default; a downloaded archive is megabytes
// that nothing will ask for again soon.
void give_freed_memory_back() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

// An empty path means no spill file: reader() then passes a null one to open(). A store at
// "a/store.db" gives "a/cache".
std::filesystem::path ArrivingPack::spill_folder(const std::filesystem::path& store_file) {
#ifdef __EMSCRIPTEN__
    (void)store_file;
    return {};
#else
    if (!store_file.empty()) {
        return store_file.parent_path() / "cache";
    }
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path() : temporary;
#endif
}

std::function<void(std::string& body)> ArrivingPack::reader(std::shared_ptr<ArrivingPack> into,
                                                            AssetPack::Limits limits,
                                                            std::filesystem::path spill_folder) {
    return [into = std::move(into), limits,
            spill_folder = std::move(spill_folder)](std::string& body) {
        std::string ignored;
        std::shared_ptr<SpillFile> spill =
            spill_folder.empty() ? nullptr : SpillFile::create(spill_folder, &ignored);
        into->pack_ = AssetPack::open(std::as_bytes(std::span(body.data(), body.size())),
                                      &into->why_, limits, std::move(spill));
        // The swap releases the buffer, where clear() would keep its capacity. It comes after
        // open() has read the bytes and before the trim, which can then return them to the system.
        std::string().swap(body);
        give_freed_memory_back();
    };
}

}  // namespace tt
