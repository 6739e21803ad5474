#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/packs/AssetPack.hpp"

namespace tt {

// A pack read on the network worker the moment its download has arrived: the archive is read,
// every entry checked (sizes, checksums, picture headers) and copied into the pack there, so
// that the frame that installs it only registers its pictures. The downloaded archive is freed
// on the worker right after, and the memory it took is given back to the system, so that each
// pack's bytes are held once, by the pack (or by its file on the disk).
class ArrivingPack {
public:
    // The `on_arrival` of the pack's Download. It shares this object, which may outlive it.
    // With a `spill_folder`, the pack keeps its entries in a nameless file there (AssetPack);
    // when none can be made there, in memory.
    static std::function<void(std::string& body)> reader(std::shared_ptr<ArrivingPack> into,
                                                         AssetPack::Limits limits = {},
                                                         std::filesystem::path spill_folder = {});

    // Where packs keep their entries: a "cache" folder beside the progress store, or the
    // system's temporary folder for a run without a store file; none in a browser, whose files
    // are in memory anyway.
    static std::filesystem::path spill_folder(const std::filesystem::path& store_file);

    // Read on the main thread once the download has succeeded: the pack, or none and why.
    const std::shared_ptr<const AssetPack>& pack() const { return pack_; }
    const std::string& why() const { return why_; }

private:
    std::shared_ptr<const AssetPack> pack_;
    std::string why_;
};

}  // namespace tt
