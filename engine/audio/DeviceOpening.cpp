/*
 * Takes the sound device through its life in a fixed order: start the subsystem, open the device,
 * hand it over, and stop the subsystem last.
 */
#include "engine/audio/DeviceOpening.hpp"

#include "engine/audio/MixerOutput.hpp"

namespace tt {

DeviceOpening::DeviceOpening(const std::filesystem::path& folder) {
    subsystem_started_ = MixerOutput::start_subsystem(&why_);
    if (!subsystem_started_) {
        // With no subsystem there is nothing to open, so the object is ready at once and take()
        // reports the reason.
        finished_.store(true, std::memory_order_release);
        return;
    }
    open(folder);
}

DeviceOpening::~DeviceOpening() {
    if (thread_.joinable()) {
        thread_.join();
    }
    output_.reset();  // a device opened but never taken
    if (subsystem_started_) {
        MixerOutput::stop_subsystem();
    }
}

std::unique_ptr<AudioOutput> DeviceOpening::take(std::string* why) {
    if (thread_.joinable()) {
        thread_.join();
    }
    taken_ = true;
    if (!output_) {
        *why = why_;
        return nullptr;
    }
    return std::move(output_);
}

}  // namespace tt
