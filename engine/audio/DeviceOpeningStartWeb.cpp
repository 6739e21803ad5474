#include "engine/audio/DeviceOpening.hpp"
#include "engine/audio/MixerOutput.hpp"

namespace tt {

// The page's sound output is reached from the page's own thread only, and it opens at once.
void DeviceOpening::open(const std::filesystem::path& folder) {
    output_ = MixerOutput::open(folder, &why_);
    finished_.store(true, std::memory_order_release);
}

}  // namespace tt
