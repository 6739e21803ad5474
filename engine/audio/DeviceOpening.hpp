#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioOutput.hpp"

namespace tt {

class MixerOutput;

// The sound device opened on a thread of its own (in the browser at once), so that no frame
// waits for it. SDL's subsystem bookkeeping is not guarded against two threads, so the audio
// subsystem, which only picks the driver, is started here on the calling (main) thread; the
// thread only opens the device and loads the sounds. The subsystem is stopped on the main thread
// too, and only when the game ends, also when no device opened: stopping it waits for the
// driver's device watcher, which looks for the signal every tenth of a second, and no frame
// should wait for that. Made and used on the main thread.
class DeviceOpening {
public:
    // Starts opening the device with the sounds of `folder`.
    explicit DeviceOpening(const std::filesystem::path& folder);
    // Waits for the thread when it is still opening (a game closed at once) and stops the
    // subsystem: a device taken from it must have closed before.
    ~DeviceOpening();
    DeviceOpening(const DeviceOpening&) = delete;
    DeviceOpening& operator=(const DeviceOpening&) = delete;

    // True once the device has opened or failed to, until take().
    bool ready() const { return !taken_ && finished_.load(std::memory_order_acquire); }
    // Once ready: the device, or null with the reason in *why.
    std::unique_ptr<AudioOutput> take(std::string* why);

private:
    // Opens the device and sets `finished_`: on a thread of its own (DeviceOpeningStart.cpp),
    // in the browser at once on the page's thread (DeviceOpeningStartWeb.cpp).
    void open(const std::filesystem::path& folder);

    std::thread thread_;
    std::atomic<bool> finished_{false};
    bool taken_ = false;
    bool subsystem_started_ = false;
    // Written by the thread before `finished_`, read on the main thread after it.
    std::unique_ptr<MixerOutput> output_;
    std::string why_;
};

}  // namespace tt
