#include "game/packs/AssetsDownload.hpp"

#include <cmath>

#include "engine/Engine.hpp"
#include "engine/core/Animator.hpp"
#include "engine/packs/ArrivingPack.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "game/packs/InstallOrder.hpp"
#include "game/packs/PackAddresses.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "game/state/GameSession.hpp"
#include "game/state/StoreKeys.hpp"
#include "game/state/Texts.hpp"

namespace game {

namespace {

constexpr int first_location = 2;
constexpr int last_location = 10;
constexpr double close_seconds = 1.0;

bool downloadable(int location) {
    return location >= first_location && location <= last_location;
}

std::size_t index_of(int location) {
    return static_cast<std::size_t>(location - first_location);
}

// A pack is a few megabytes; the limits only keep a broken or hostile server from holding the
// connection or the memory. There is no time-out on a download that moves, however slowly: only
// five minutes without a single byte end it. A player facing a slow one can start it again.
tt::HttpLimits pack_limits() {
    tt::HttpLimits limits;
    limits.connect_timeout = std::chrono::seconds(30);
    limits.stall = std::chrono::minutes(5);
    limits.max_bytes = std::size_t{64} << 20;
    return limits;
}

}  // namespace

AssetsDownload::LocationPack& AssetsDownload::pack(int location) {
    return packs_.at(index_of(location));
}

std::string AssetsDownload::picture_name(int location, std::string_view entry) {
    return "pack:" + std::to_string(location) + "/" + std::string(entry);
}

void AssetsDownload::awake() {
    tt::Store& store = GameSession::of(object()).store();
    for (int loc = first_location; loc <= last_location; ++loc) {
        store.set_string(keys::download(loc), "not");
    }
}

void AssetsDownload::update() {
    show_progress();
    GameSession::AssetsDownloadState& asked = GameSession::of(object()).assets_download;
    if (asked.restart_popUp) {
        if (but_download != nullptr) {
            but_download->interactable = true;
        }
        if (text_loaded != nullptr) {
            text_loaded->text.clear();
        }
        asked.restart_popUp = false;
    }
}

// Every running download writes into the one status text, in location order, so the player
// sees the highest location's. A finished request shows no progress, so "Error" stays.
void AssetsDownload::show_progress() {
    for (int loc = first_location; loc <= last_location; ++loc) {
        const LocationPack& p = pack(loc);
        if (p.loaded || !p.request || p.request->finished()) {
            continue;
        }
        const float progress = p.request->progress();
        const std::string text =
            std::to_string(static_cast<int>(std::floor(progress * 100.0f))) + "%";
        set_status(text, progress);
        // Logged when it changes: sixty copies a second of the same percentage tell nothing.
        if (text != last_progress_) {
            GameSession::of(object()).log().info(text);
            last_progress_ = text;
        }
    }
}

void AssetsDownload::set_status(std::string text, float bar) {
    if (t_load != nullptr) {
        t_load->text = std::move(text);
    }
    if (progress_bar != nullptr) {
        progress_bar->set_value(bar);
    }
}

void AssetsDownload::Start_Download() {
    const int loc = GameSession::of(object()).assets_download.curr_loc_num;
    if (!downloadable(loc)) {
        return;
    }
    start_routine(Download_loc(loc));
    if (but_download != nullptr) {
        but_download->interactable = false;
    }
}

void AssetsDownload::Close() {
    start_routine(close_sequence());
}

// A later download of a location replaces its request: the earlier transfer is stopped, so a
// location never has more than one, and the routine that waited for it ends with nothing.
// Closing the popup stops nothing; the download goes on in the background.
tt::Routine AssetsDownload::Download_loc(int location) {
    // The transfer runs on the engine's HTTP worker and spills beside the engine's store file:
    // neither is the scene's.
    tt::Engine& engine = tt::Engine::current();
    if (const std::shared_ptr<tt::Download>& earlier = pack(location).request) {
        earlier->cancel();
    }
    // The pack is read on the network worker as it arrives; this frame only installs it.
    const auto arriving = std::make_shared<tt::ArrivingPack>();
    const std::shared_ptr<tt::Download> request = tt::Download::start(
        engine.http(), engine.log(),
        PackAddresses::of(location, GameSession::of(object()).config.packs_url), pack_limits(),
        tt::ArrivingPack::reader(arriving, {},
                                 tt::ArrivingPack::spill_folder(engine.config().store_file)));
    pack(location).request = request;
    while (!request->finished()) {
        if (pack(location).request != request) {
            co_return;
        }
        co_await tt::next_frame();
    }
    std::shared_ptr<const tt::AssetPack> bundle;
    if (request->succeeded()) {
        bundle = arriving->pack();
        if (!bundle) {
            engine.log().error("download: the answer for location " + std::to_string(location) +
                               " is no pack: " + arriving->why());
        }
    }
    if (!bundle) {
        set_status(std::string(text(TextKey::download_error)), 0.0f);
        co_return;
    }
    LocationPack& p = pack(location);
    p.bundle = bundle;
    p.loaded = true;
    set_status(std::string(text(TextKey::download_done)), 1.0f);
    InstPhotosLoc(location);
    engine.store().set_string(keys::download(location), "yes");
    start_routine(close_sequence());
}

void AssetsDownload::InstPhotosLoc(int location) {
    LocationCatalogue* catalogue = loc_scripts.at(index_of(location));
    const std::shared_ptr<const tt::AssetPack>& bundle = pack(location).bundle;
    if (catalogue == nullptr || !bundle) {
        return;
    }
    const GameSession& session = GameSession::of(object());
    for (const std::string& problem : bundle->problems()) {
        session.log().error("pack of location " + std::to_string(location) + ": refused " +
                            problem);
    }
    const std::span<const int> table = install_order::of(location);
    const int end_slot = catalogue->end_slot();
    const bool end_after_each = location == first_location;
    if (!end_after_each) {
        catalogue->install_picture(end_slot, last_question_photo);
    }
    const std::vector<std::string>& names = bundle->names();
    for (std::size_t position = 0; position < names.size(); ++position) {
        // Registering costs no decode: the picture is decoded on the picture worker when its
        // board comes near. Pictures beyond the table are registered and never shown.
        const std::string name = picture_name(location, names[position]);
        if (tt::PictureSource source = bundle->picture(names[position])) {
            session.resources().add(name, std::move(source));
        }
        if (position < table.size()) {
            // A refused entry leaves its question without a picture, as a short pack would.
            catalogue->install_picture(table[position],
                                       session.resources().registered(name) ? name : std::string());
        }
        if (end_after_each) {
            catalogue->install_picture(end_slot, last_question_photo);
        }
    }
}

tt::Routine AssetsDownload::close_sequence() {
    tt::Object* popup = popUp_download;
    if (popup == nullptr) {
        co_return;
    }
    tt::Animator* animator = popup->get<tt::Animator>();
    if (animator != nullptr) {
        animator->set_bool("start", false);
    }
    const int close = ++closes_;
    co_await tt::wait(close_seconds);
    // A popup opened again meanwhile stays; so does one closed again, until its own close ends.
    if (close == closes_ && (animator == nullptr || !animator->get_bool("start"))) {
        popup->set_active(false);
    }
}

}  // namespace game
