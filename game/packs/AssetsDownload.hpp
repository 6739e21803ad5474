#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/net/Download.hpp"
#include "engine/packs/AssetPack.hpp"

namespace tt {
class Button;
class ProgressBar;
class Text;
}  // namespace tt

namespace game {

class LocationCatalogue;

// The download popup of the location packs of locations 2 to 10: downloads the pack of the
// location the list chose, shows the progress, installs its pictures into the location's
// catalogue in the order of the location's table, and marks the pack as there for this run.
// Packs live in memory for one run, so every start marks all nine as not downloaded.
//
// It lives on an object that stays active while the popup comes and goes: a download goes on
// in the background after the popup is closed, and several locations can download at once,
// each with at most one transfer (a later download of a location replaces its earlier one).
// The location it works for and its reset request are the session's `assets_download`.
class AssetsDownload : public tt::ComponentOf<AssetsDownload> {
public:
    // What the run holds for one location N: `loc_N`, `bundle_locN` and `bundle_locN_Loaded`.
    struct LocationPack {
        std::shared_ptr<tt::Download> request;        // the last request; none before the first
        std::shared_ptr<const tt::AssetPack> bundle;  // kept for the run once a download succeeded
        bool loaded = false;                          // never set back in a run
    };
    LocationPack& pack(int location);

    // Set by the scene.
    tt::Object* popUp_download = nullptr;  // its Animator has "start"
    tt::Button* but_download = nullptr;
    tt::Text* t_load = nullptr;                       // progress, "Succestly" or "Error"
    tt::Text* text_loaded = nullptr;                  // emptied each time the popup opens
    tt::ProgressBar* progress_bar = nullptr;          // follows the percentage t_load shows
    std::array<LocationCatalogue*, 9> loc_scripts{};  // loc_2_script .. loc_10_script
    std::string last_question_photo;  // the end picture, put into every installed end slot

    void awake() override;
    void update() override;

    void Start_Download();
    void Close();

    // Installs the pictures of location N's pack (`InstPhotosLoc2` .. `InstPhotosLoc10`): the
    // picture at position k goes to the question the location's table gives for k, and the end
    // picture to the end slot (for location 2 after each picture, for the others once first).
    void InstPhotosLoc(int location);

    // The name under which position k's picture of location N is registered with the engine's
    // pictures; it can never be a resource path.
    static std::string picture_name(int location, std::string_view entry);

private:
    // The download routine of location N (`Download_2loc` .. `Download_10loc`).
    tt::Routine Download_loc(int location);
    tt::Routine close_sequence();
    void show_progress();
    void set_status(std::string text, float bar);

    std::array<LocationPack, 9> packs_;
    std::string last_progress_;  // the progress text last logged
    int closes_ = 0;             // closes started so far; only the last one hides the popup
};

}  // namespace game
