/*
 * Builds the location list: a header with the way back and the counters, one entry per location,
 * and the download popup. build_location_list adds the LocationScript and registers the actions it
 * answers; the helpers then create the controls and hand LocationScript and AssetsDownload
 * pointers to the parts they work with. Taps run through named actions, so a control and its
 * handler meet only by the text of the name. Links to the question screen and to GlobalScript are
 * put off to late_bindings, which run once the layouts are built.
 */
#include <array>
#include <string>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "game/play/BuiltInPhotos.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/progress/LocationScript.hpp"
#include "game/progress/LocationsButtons.hpp"
#include "game/scene/DownloadFailureWords.hpp"
#include "game/scene/FadeWhenLocked.hpp"
#include "game/scene/Layouts.hpp"
#include "game/scene/Theme.hpp"
#include "game/scene/Widgets.hpp"
#include "game/screens/GamePathfinder.hpp"
#include "game/screens/SafeArea.hpp"
#include "game/screens/ScreenKeys.hpp"
#include "game/state/GlobalScript.hpp"
#include "game/state/Locations.hpp"

namespace game {

namespace {
using widgets::box;

// Also sets where the rows of entries begin, so the header and the list move together.
constexpr float header_height = 170.0f;
constexpr float entry_gap = 9.0f;  // above and below each entry

// One colour per theme, so that each location is recognised at a glance.
constexpr std::array<tt::Color, locations::count> theme_colors{{{237, 85, 101, 255},
                                                                {252, 110, 81, 255},
                                                                {255, 186, 60, 255},
                                                                {140, 193, 82, 255},
                                                                {55, 188, 155, 255},
                                                                {59, 175, 218, 255},
                                                                {74, 137, 220, 255},
                                                                {150, 122, 220, 255},
                                                                {215, 112, 173, 255},
                                                                {101, 109, 120, 255},
                                                                {246, 187, 66, 255}}};

tt::Image& decoration(tt::Object& parent, std::string name, tt::RectTransform rect, tt::Color fill,
                      float corner) {
    tt::Image& image = widgets::panel(parent, std::move(name), rect, fill, corner);
    image.raycast_target = false;  // taps go to the entry beneath
    return image;
}

void add_header(tt::Object& list, SceneContext& context, GamePathfinder& pathfinder) {
    tt::Image& bar =
        widgets::panel(list, "locations_header", {{0, 0}, {1, 0}, {0, 0}, {0, header_height}},
                       tt::Color{0, 0, 0, 70}, 0.0f);
    tt::Object& back =
        widgets::button(bar.object(), "LocationsButtons", box(0.0f, 0.5f, 120.0f, 120.0f, 90.0f),
                        theme::accent, 60.0f);
    back.add<LocationsButtons>().cam_scripts = &pathfinder;
    // The camera follows at the same moment as the switch, when the pointer goes down.
    widgets::bind(back, context.actions, {"CameraController.button_go_menu_from_locations"})
        .press_on_down = true;
    widgets::label(back, "back_arrow", "◀", tt::RectTransform::stretch(), 60.0f,
                   theme::on_accent_text);
    // On a desktop Escape leaves as the back control does.
    list.add<ScreenKeys>().back = &back;
    widgets::label(bar.object(), "play_loc", TextKey::play, box(0.36f, 0.5f, 380.0f, 120.0f),
                   theme::title_size)
        .shadow = true;
    // Both counters hang from the right edge: the coins take 500 to 280 pixels from it and the
    // stars 250 to 30, which keeps them 30 apart at any width.
    tt::Text& coins =
        widgets::coin_counter(bar.object(), "money_t_3", box(1.0f, 0.5f, 220.0f, 80.0f, -390.0f));
    tt::Text& stars =
        widgets::star_counter(bar.object(), "stars_t_3", box(1.0f, 0.5f, 220.0f, 80.0f, -140.0f));
    // GlobalScript may not be found, in which case the counters stay unlinked. The lambda holds
    // references, so the context and both labels have to live until the bindings run.
    context.late_bindings.push_back([&context, &coins, &stars] {
        if (auto* state = context.canvas.get_in_children<GlobalScript>()) {
            state->money_t_3 = &coins;
            state->stars_t_3 = &stars;
        }
    });
}

void add_entry(tt::Object& list, int loc, SceneContext& context, LocationScript& script) {
    // Locations count from 1 and the arrays from 0; a loc of 0 would wrap round to a huge index.
    const auto i = static_cast<std::size_t>(loc - 1);
    const std::string n = std::to_string(loc);
    // Each entry takes an eleventh of the room under the header, so that all eleven fit on any
    // screen the safe area leaves (about 150 pixels each on a phone without a notch).
    const float top = static_cast<float>(i) / locations::count;
    // The cast comes before the division, as whole numbers would give 0 for every edge but the
    // last. Location 3 spans 2/11 to 3/11 of the rows.
    const float bottom = static_cast<float>(i + 1) / locations::count;
    tt::Object& entry =
        widgets::button(list, "Button_Loc" + n,
                        {{0.5f, top}, {0.5f, bottom}, {-495.0f, entry_gap}, {495.0f, -entry_gap}},
                        tt::Color{226, 232, 250, 255}, 34.0f);
    // The first name has to match the one build_location_list registers, down to the number.
    widgets::bind(entry, context.actions,
                  {"LocationScript.Button_Loc" + n, "RestartLocations.Open_PopUp_Loc" + n,
                   "CameraController.button_go_questions"});

    tt::Image& badge = decoration(entry, "badge_" + n, box(0.0f, 0.5f, 104.0f, 104.0f, 72.0f),
                                  theme_colors[i], 52.0f);
    widgets::label(badge.object(), "badge_number", n, tt::RectTransform::stretch(), 56.0f);

    // The insets fit the neighbours: the badge ends 124 pixels from the left edge and the star
    // starts 400 from the right, so the name has 16 and 10 pixels to spare. Widening either
    // neighbour means changing these numbers.
    widgets::label(entry, "loc_name_" + n, location_name(loc),
                   {{0, 0}, {1, 1}, {140.0f, 10.0f}, {-410.0f, -10.0f}}, 46.0f, theme::panel_text)
        .align = tt::Align::Left;

    tt::Text& star =
        widgets::label(entry, "obj_stars_" + n, "★", box(1.0f, 0.5f, 60.0f, 70.0f, -370.0f), 54.0f,
                       theme::accent_dark);
    tt::Text& stars =
        widgets::label(entry, "t_stars_" + n, LocationScript::stars_text(0),
                       box(1.0f, 0.5f, 140.0f, 70.0f, -270.0f), 44.0f, theme::panel_text);
    stars.align = tt::Align::Left;
    script.t_stars[i] = &stars;
    // The first location has its star drawn but not handed over, so obj_stars[0] keeps whatever
    // LocationScript put there.
    if (loc > 1) {
        script.obj_stars[i] = &star.object();
    }

    // Spans 190 to 20 pixels from the right edge, 10 clear of the star count. It is no button of
    // its own: the whole entry takes the tap.
    tt::Image& pill = decoration(entry, "play_pill_" + n, box(1.0f, 0.5f, 170.0f, 88.0f, -105.0f),
                                 theme::positive, 44.0f);
    pill.gradient_bottom = tt::Color{60, 150, 70, 255};
    widgets::label(pill.object(), "t_play_" + n, TextKey::play, tt::RectTransform::stretch(8.0f),
                   44.0f);
}

// The popup sits on the location list; its behaviour lives on an object of the canvas that is
// never hidden, so that a download goes on while the popup is closed or another screen shows.
void add_download_popup(tt::Object& panel, SceneContext& context, LocationScript& script) {
    widgets::Popup popup = widgets::popup(panel, "download_popup", 880.0f, 860.0f);
    // AssetsDownload gets the same popup below, so showing or hiding it from either side acts on
    // one object.
    script.download_popup = &popup.root;
    auto& download = context.canvas.add_child("AssetsDownload").add<AssetsDownload>();
    download.object().add<DownloadFailureWords>().download = &download;
    download.popUp_download = &popup.root;
    download.last_question_photo = std::string(BuiltInPhotos::end_photo);
    widgets::label(popup.card, "download_name_t", TextKey::download_title,
                   box(0.5f, 0.0f, 700.0f, 110.0f, 0.0f, 100.0f), theme::heading_size,
                   theme::panel_text);
    widgets::label(popup.card, "download_t", TextKey::download_prompt,
                   box(0.5f, 0.0f, 600.0f, 200.0f, 0.0f, 280.0f), theme::body_size,
                   theme::panel_text)
        .wrap = true;

    tt::Object& bar = popup.card.add_child("download_progress");
    // Measured from the card's top, the bar, two lines of text and the button follow each other:
    // the last line ends at 605 and the button begins at 655 of 860.
    bar.rect = box(0.5f, 0.0f, 700.0f, 44.0f, 0.0f, 450.0f);
    auto& progress = bar.add<tt::ProgressBar>();
    progress.background = tt::Color{0, 0, 0, 40};
    progress.fill = theme::positive;
    progress.corner_radius = 22.0f;
    download.progress_bar = &progress;
    download.t_load =
        &widgets::label(popup.card, "t_load", "", box(0.5f, 0.0f, 700.0f, 70.0f, 0.0f, 520.0f),
                        theme::body_size, theme::panel_text);
    download.text_loaded =
        &widgets::label(popup.card, "text_loaded", "", box(0.5f, 0.0f, 700.0f, 50.0f, 0.0f, 580.0f),
                        theme::body_size * 0.8f, theme::panel_text);

    tt::Object& start =
        widgets::button(popup.card, "Start_Download",
                        box(0.5f, 1.0f, 520.0f, 150.0f, 0.0f, -130.0f), theme::positive, 75.0f);
    widgets::label(start, "download_t_but", TextKey::download, tt::RectTransform::stretch(20.0f),
                   theme::heading_size);
    context.actions.add("AssetsDownload.Start_Download",
                        [&download] { download.Start_Download(); });
    context.actions.add("AssetsDownload.Close", [&download] { download.Close(); });
    // Points to the control that bind returns, so the start object has to live as long as
    // AssetsDownload uses it.
    download.but_download =
        &widgets::bind(start, context.actions, {"AssetsDownload.Start_Download"});
    start.add<FadeWhenLocked>();
    tt::Object& close = widgets::close_control(popup.card, "download_close");
    widgets::bind(close, context.actions, {"AssetsDownload.Close"});

    // The catalogues are laid out with the question screen.
    context.late_bindings.push_back([&context, &download] {
        // Slots count from 0 for location 2, so location 10 fills slot 8. Locations 1 and 11 get
        // no catalogue here.
        for (int loc = 2; loc <= 10; ++loc) {
            download.loc_scripts[static_cast<std::size_t>(loc - 2)] =
                widgets::the<FirstGameScreen>(context).catalogue(loc);
        }
    });
}
}  // namespace

void build_location_list(SceneContext& context) {
    tt::Object& panel = *context.location_ui;
    auto& script = panel.add<LocationScript>();
    // Needed at once and not in a late binding, so GamePathfinder must be in the scene before this
    // layout is built.
    auto& pathfinder = widgets::the<GamePathfinder>(context);
    script.pathfinders = &pathfinder;

    Actions& actions = context.actions;
    for (int location = 1; location <= locations::count; ++location) {
        // The number is captured by value, as the loop variable is gone by the time of a tap; the
        // script is captured by reference and lives on the panel.
        actions.add("LocationScript.Button_Loc" + std::to_string(location),
                    [&script, location] { script.enter(location); });
    }
    actions.add("LocationScript.BackQuestButton", [&script] { script.BackQuestButton(); });

    // Holds the header and the rows, so both keep within the safe area. The popup is added to the
    // panel itself and isn't bound by it.
    tt::Object& list = panel.add_child("locations_safe_area");
    list.rect = tt::RectTransform::stretch();
    list.add<SafeArea>();
    add_header(list, context, pathfinder);
    tt::Object& rows = list.add_child("locations_entries");
    // The entries divide this space. On an area 1920 pixels high it is 1920 - 170 - 24 = 1726,
    // about 157 for each entry, or 139 once its gaps are taken off.
    rows.rect = {{0, 0}, {1, 1}, {0, header_height + 12.0f}, {0, -12.0f}};
    for (int loc = 1; loc <= locations::count; ++loc) {
        add_entry(rows, loc, context, script);
    }
    // Added after the list so that the popup lies over the entries.
    add_download_popup(panel, context, script);

    // The question screen is laid out by its own file: its board builder and its back control
    // are found once every layout is built. Leaving the question screen puts its tiles back by
    // rebuilding the board (not while a solved question waits for OK, when leaving is refused).
    context.late_bindings.push_back([&context, &script] {
        script.gs = context.canvas.get_in_children<FirstGameScreen>();
        // The control is found by name, so renaming it in the question screen's layout would leave
        // it without these actions and raise no error here.
        if (tt::Object* back = context.canvas.find("BackQuestButton")) {
            widgets::bind(*back, context.actions,
                          {"LocationScript.BackQuestButton", "GamePathfinder.go_location_screen",
                           "CameraController.button_go_locations_from_questions"});
        }
    });
}

}  // namespace game
