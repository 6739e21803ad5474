#include <SDL.h>

#include "engine/audio/DeviceOpening.hpp"
#include "engine/audio/MixerOutput.hpp"

namespace tt {

void DeviceOpening::open(const std::filesystem::path& folder) {
    thread_ = std::thread([this, folder] {
        output_ = MixerOutput::open(folder, &why_);
        // SDL frees what it keeps per thread (the error text) by itself only for its own threads.
        SDL_TLSCleanup();
        finished_.store(true, std::memory_order_release);
    });
}

}  // namespace tt
