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

std::function<void(std::string& body)> ArrivingPack::reader(std::shared_ptr<ArrivingPack> into,
                                                            AssetPack::Limits limits) {
    return [into = std::move(into), limits](std::string& body) {
        into->pack_ = AssetPack::open(std::as_bytes(std::span(body.data(), body.size())),
                                      &into->why_, limits);
        std::string().swap(body);
        give_freed_memory_back();
    };
}

}  // namespace tt
