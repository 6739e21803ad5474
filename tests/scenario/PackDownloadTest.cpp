// The download popup against a local server: the player taps a location, downloads its pack,
// taps again and plays; every fault ends in "Error" with the location still to download.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/packs/AssetsDownload.hpp"
#include "game/packs/PackFiles.hpp"
#include "game/play/FirstGameScreen.hpp"
#include "game/play/LocationCatalogue.hpp"
#include "tests/support/GameHarness.hpp"
#include "tests/support/LocalServer.hpp"
#include "tests/support/TempDir.hpp"
#include "tests/support/Trickle.hpp"
#include "tests/support/ZipBuilder.hpp"

namespace {

using devserver::Fault;
using game::AssetsDownload;
using testing_support::GameHarness;
using testing_support::LocalServer;

// Runs the real download path against a local server: a test serves a folder of packs, opens a
// location's popup, presses the download and runs frames until the request ends. Two clocks are at
// work: game time moves with frames and waits, while the transfer needs real time, which run_until
// provides. Call serve before pressing the download, since it also points the session's packs_url
// at the server.
class PackDownload : public testing::Test {
protected:
    PackDownload() {
        game.start();
        game.tap("StartChangeLang_eng");
        game.store().set_int("loc1_complited", 0);
    }

    // Faults are keyed by pack file name, so one location can fail while the others are served
    // normally. A byte rate stretches a transfer over many frames for tests that need to look at
    // it midway.
    void serve(std::filesystem::path folder, std::map<std::string, Fault> faults = {},
               std::size_t bytes_per_second = 0) {
        devserver::FileRoutes routes;
        routes.folder = std::move(folder);
        routes.faults = std::move(faults);
        routes.bytes_per_second = bytes_per_second;
        // A second call builds the new server before the old one is destroyed, so the address can
        // change; that is why packs_url is written again on the next line.
        server = std::make_unique<LocalServer>(routes);
        testing_support::session().config.packs_url = server->base() + "/packs";
    }

    // Works from the menu as well as from the list. A failed ASSERT ends only this helper and not
    // the test that called it.
    void open_popup(int location) {
        if (!game.visible("LocationUI")) {
            game.tap("go_location_screen");
            game.wait_for_screen();
        }
        game.tap("Button_Loc" + std::to_string(location));
        // Lets the popup finish opening, so that a tap on its buttons lands.
        game.wait(0.6);
        ASSERT_TRUE(game.visible("download_popup"));
    }

    // Runs frames, with the network's real time passing between them, until `done` holds.
    bool run_until(const std::function<bool()>& done) {
        // The limit is real time on a steady clock, so a transfer that never ends fails the test
        // after a minute instead of hanging it.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done() && std::chrono::steady_clock::now() < give_up) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asks once more, so a condition met just at the limit still counts. `done` therefore runs
        // at least twice and must bear being repeated.
        return done();
    }
    // Opens the location's popup, presses the download and runs until the request has ended.
    void download_until_done(int location) {
        open_popup(location);
        game.tap("Start_Download");
        ASSERT_TRUE(run_until([&] { return finished(location); }));
        // The request ends before the popup has dealt with it; these frames let the status text
        // and the stored state catch up.
        game.frames(2);
    }
    // False before the first press, when there is no request yet. True means the transfer is over,
    // whether well or badly; `loaded` is what tells that the pack is in.
    bool finished(int location) {
        const auto& request = download().pack(location).request;
        return request && request->finished();
    }

    AssetsDownload& download() { return game.component<AssetsDownload>("AssetsDownload"); }
    bool button_enabled() { return download().but_download->interactable; }

    // Declared before the server, so it is destroyed after it: the server stops while the game
    // still exists.
    GameHarness game;
    std::unique_ptr<LocalServer> server;
};

TEST_F(PackDownload, DownloadsWithProgressThenPlaysWithItsPictures) {
    // The rate keeps the transfer going over several frames, so that percentages between the ends
    // can be seen.
    serve(TT_TEST_PACKS_DIR, {}, 4 * 1024 * 1024);
    open_popup(4);
    game.tap("Start_Download");
    EXPECT_FALSE(button_enabled()) << "the button waits while the pack comes";
    // Gathers each distinct status text while the frames run, since a percentage may show for one
    // frame only.
    std::set<std::string> shown;
    ASSERT_TRUE(run_until([&] {
        shown.insert(game.text("t_load"));
        return finished(4);
    }));
    game.frames(1);
    EXPECT_EQ(game.text("t_load"), "Succestly");
    EXPECT_EQ(game.store().get_string("loc4_download"), "yes");
    // Two or three characters ending in % means 1% to 99%: "7%" and "42%" pass, while "100%" is
    // too long and "0%" is ruled out by name.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& text) {
        return text.size() >= 2 && text.size() <= 3 && text.back() == '%' && text != "0%";
    })) << "a percentage shows on the way";
    game.wait(1.05);
    EXPECT_FALSE(game.visible("download_popup")) << "it closes a second after success";

    game.tap("Button_Loc4");
    game.wait_for_screen();
    EXPECT_TRUE(game.visible("QuestionsUI"));
    // The picture comes from the downloaded pack, so this proves that it was installed and not
    // just stored as "yes".
    EXPECT_NE(game.component<tt::Image>("currCartoonsPhoto").picture, nullptr);
}

struct FaultCase {
    const char* name;
    Fault fault;
    const char* why;  // in words, under "Error"
};

class PackDownloadFault : public PackDownload, public testing::WithParamInterface<FaultCase> {};

// Follows one failure to its end: the status and reason show, the store still says "not", and only
// closing and reopening the popup turns the button on again.
TEST_P(PackDownloadFault, ShowsErrorAndOffersTheDownloadAgain) {
    serve(TT_TEST_PACKS_DIR, {{game::pack_file_name(6), GetParam().fault}});
    download_until_done(6);
    EXPECT_EQ(game.text("t_load"), "Error");
    EXPECT_EQ(game.text("text_loaded"), GetParam().why);
    EXPECT_EQ(game.store().get_string("loc6_download"), "not");
    EXPECT_FALSE(download().pack(6).loaded);
    EXPECT_FALSE(button_enabled()) << "the button stays off until the popup opens again";
    EXPECT_TRUE(game.visible("download_popup")) << "a failure leaves the popup up";

    game.tap("download_close");
    // The popup hides a second after its close, so reopening has to wait for that.
    game.wait(1.1);
    open_popup(6);
    EXPECT_TRUE(button_enabled());
    EXPECT_EQ(game.text("t_load"), "Error") << "the popup keeps the last status";
}

// Only an answer that refuses the file reads as a refusal by the server. A dropped, a truncated
// and an endless body all end the transfer early and share one text.
INSTANTIATE_TEST_SUITE_P(Faults, PackDownloadFault,
                         testing::Values(FaultCase{"not_found", Fault::not_found,
                                                   "The server refused"},
                                         FaultCase{"dropped", Fault::drop, "No connection"},
                                         FaultCase{"truncated", Fault::truncate, "No connection"},
                                         FaultCase{"endless_body", Fault::huge, "No connection"}),
                         [](const auto& param_info) { return std::string{param_info.param.name}; });

// Serves a pack made by the test itself as location 3, for archives that arrive whole but hold
// something unexpected.
class BadPack : public PackDownload {
protected:
    // Serves `bytes` as the pack of location 3.
    void serve_pack(const std::string& bytes) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the server can read it.
        std::ofstream(folder.path() / game::pack_file_name(3), std::ios::binary) << bytes;
        serve(folder.path());
    }
    testing_support::TempDir folder;
};

struct NoPackCase {
    const char* name;
    // A function rather than the bytes, so that a large archive is built only when its own case
    // runs and not when the cases are registered.
    std::string (*bytes)();
};

class NoPack : public BadPack, public testing::WithParamInterface<NoPackCase> {};

// Here the transfer itself succeeds, so the reason under "Error" is about the content and not the
// connection.
TEST_P(NoPack, ShowsError) {
    serve_pack(GetParam().bytes());
    download_until_done(3);
    EXPECT_EQ(game.text("t_load"), "Error");
    EXPECT_EQ(game.text("text_loaded"), "Not a location pack");
    EXPECT_EQ(game.store().get_string("loc3_download"), "not");
}

INSTANTIATE_TEST_SUITE_P(
    Answers, NoPack,
    testing::Values(NoPackCase{"not_a_zip",
                               [] {
                                   return std::string("<html>This file is not available</html>");
                               }},
                    // 72 MiB of zeros, deflated to a small download.
                    NoPackCase{"unpacks_far_beyond_its_bounds",
                               [] {
                                   testing_support::ZipBuilder bomb;
                                   for (int i = 0; i < 9; ++i) {
                                       // 8u << 20 is 8 MiB, and nine such entries make the 72 MiB.
                                       bomb.add(std::to_string(i) + ".png",
                                                std::string(8u << 20, '\0'), true);
                                   }
                                   return bomb.build();
                               }},
                    // `zip -r pack.zip loc3/`: the pictures are in a folder of the archive.
                    NoPackCase{"every_entry_in_a_folder",
                               [] {
                                   testing_support::ZipBuilder folder;
                                   folder.add("loc3/", "");
                                   // Fifty sound pictures with the usual numbering, so the folder
                                   // in front of their names is the only thing wrong with this
                                   // pack.
                                   for (int i = 0; i < 50; ++i) {
                                       folder.add("loc3/" + std::to_string(i) + ".png",
                                                  testing_support::png_file(4, 3));
                                   }
                                   return folder.build();
                               }}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

// Zipped on a Mac: the Finder's files come before the pictures by name and shift none of them.
TEST_F(BadPack, FilesTheComputerAddedShiftNoPicture) {
    testing_support::ZipBuilder zip;
    // If these three entries were counted as pictures, 00.png would land at position 3 instead of
    // 0 and every question would show the wrong one.
    zip.add(".DS_Store", "Bud1").add("__MACOSX/", "").add("__MACOSX/._00.png", "AppleDouble");
    const std::string picture = testing_support::png_file(4, 3);
    for (int position = 0; position < 50; ++position) {
        // The leading zero keeps name order equal to number order; without it "10.png" would sort
        // before "2.png".
        zip.add((position < 10 ? "0" : "") + std::to_string(position) + ".png", picture);
    }
    serve_pack(zip.build());
    download_until_done(3);
    EXPECT_EQ(game.text("t_load"), "Succestly");
    game::LocationCatalogue& catalogue =
        *testing_support::live(testing_support::session().board).catalogue(3);
    EXPECT_EQ(catalogue.photo_path(16), game::AssetsDownload::picture_name(3, "00.png"))
        << "position 0 is question 16's";
    EXPECT_EQ(catalogue.photo_path(0), game::AssetsDownload::picture_name(3, "49.png"))
        << "position 49 is question 0's";
}

// A bad picture costs only itself: 48 of the 50 install, the location counts as downloaded, and
// each refused entry is named in the error log.
TEST_F(BadPack, InstallsThePicturesAndLogsTheEntriesItRefuses) {
    std::string errors;
    game.engine().log().add_receiver(
        [&errors](const std::string& message, const std::string&, tt::LogType type) {
            if (type == tt::LogType::Error) {
                errors += message + "\n";
            }
        });
    testing_support::ZipBuilder zip;
    const std::string picture = testing_support::png_file(64, 48);
    for (int position = 0; position < 50; ++position) {
        const std::string name = (position < 10 ? "0" : "") + std::to_string(position) + ".png";
        // Position 1 is not an image at all. Position 2 is only a PNG header that claims 90000 x
        // 90000, so it has to be refused on its stated size, as there are no pixels to decode.
        zip.add(name, position == 1   ? std::string("not a picture")
                      : position == 2 ? testing_support::png_header_only(90000, 90000)
                                      : picture);
    }
    serve_pack(zip.build());
    download_until_done(3);
    EXPECT_EQ(game.text("t_load"), "Succestly");
    EXPECT_EQ(game.store().get_string("loc3_download"), "yes");
    game::LocationCatalogue& catalogue =
        *testing_support::live(testing_support::session().board).catalogue(3);
    EXPECT_EQ(catalogue.photo_path(7), "") << "position 1 (question 7) was refused";
    EXPECT_EQ(catalogue.photo_path(22), "") << "position 2 (question 22) was refused";
    EXPECT_NE(catalogue.picture(16), nullptr) << "position 0 installed";
    EXPECT_NE(errors.find("refused 01.png: not a PNG or JPEG picture"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("refused 02.png: a picture of 90000 x 90000 pixels"), std::string::npos)
        << errors;
}

// Closing the popup on a stalled transfer and opening it again is the player's way out, so the
// second press must start a new request although the first never ended.
TEST_F(PackDownload, AStalledDownloadIsClosedAndStartedAgain) {
    serve(TT_TEST_PACKS_DIR, {{game::pack_file_name(8), Fault::stall}});
    open_popup(8);
    game.tap("Start_Download");
    // "0%" shows that the request is under way, so the wait below measures the stall and not the
    // start.
    ASSERT_TRUE(run_until([&] { return game.text("t_load") == "0%"; }));
    game.wait(2.0);
    EXPECT_FALSE(finished(8)) << "a stalled download has no time-out of its own";
    game.tap("download_close");
    game.wait(1.1);
    EXPECT_FALSE(game.visible("download_popup"));

    serve(TT_TEST_PACKS_DIR);  // the host answers again
    open_popup(8);
    ASSERT_TRUE(button_enabled());
    game.tap("Start_Download");
    // Waits for `loaded` and not for the end of a request, because the pack has to be installed
    // before "yes" is stored.
    ASSERT_TRUE(run_until([&] { return download().pack(8).loaded; }));
    EXPECT_EQ(game.store().get_string("loc8_download"), "yes");
}

// Counts the entries of Linux's /proc/self/fd. The descriptor that the listing itself opens is
// included in each call, so two counts can be compared.
std::size_t open_descriptors() {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                      std::filesystem::directory_iterator()));
}

// Presses the download five times for one location, closing the popup in between. Each press must
// drop the transfer before it, while closing must leave the current one running, so exactly one
// remains at the end.
TEST_F(PackDownload, StartingAgainReplacesTheEarlierTransferAndClosingStopsNothing) {
    testing_support::Trickle endless;
    endless.bytes = std::size_t{32} << 20;  // under the bound of a pack, and hours to come
    endless.gap = std::chrono::milliseconds(20);
    server = std::make_unique<LocalServer>(endless.routes());
    testing_support::session().config.packs_url = server->base() + "/packs";
    // Reads the request without a null check, so it may only be called after the download was
    // pressed. Progress above zero means that body bytes have arrived.
    const auto started = [&] { return download().pack(7).request->progress() > 0.0f; };
    std::size_t with_one = 0;
    for (int round = 0; round < 5; ++round) {
        open_popup(7);
        game.tap("Start_Download");
        ASSERT_TRUE(run_until(started));
        if (round == 0) {
            // The measure for the end: descriptors open with one transfer running. Leaked
            // connections from later rounds would push the count above it.
            with_one = open_descriptors();
        }
        game.tap("download_close");
        game.wait(1.1);
        ASSERT_FALSE(game.visible("download_popup"));
    }
    // Polled rather than checked once, since the server notices a dropped connection only after
    // some real time.
    EXPECT_TRUE(run_until([&] { return *endless.open == 1 && open_descriptors() <= with_one; }))
        << *endless.open << " answers open, " << open_descriptors() << " descriptors open, "
        << with_one << " with one download";
    EXPECT_EQ(game.engine().http().pending(), 1u) << "one transfer for the location";
    EXPECT_FALSE(download().pack(7).request->finished()) << "the last one goes on, popup closed";
}

TEST_F(PackDownload, ARefusedConnectionShowsError) {
    serve(TT_TEST_PACKS_DIR);
    // Copied first, because the next line destroys the server; the address then has nothing
    // listening on it.
    const std::string base = server->base();
    server.reset();
    testing_support::session().config.packs_url = base + "/packs";
    download_until_done(9);
    EXPECT_EQ(game.text("t_load"), "Error");
}

// Closing the popup of location 2 does not stop its transfer, so both packs must install although
// only location 10's popup is open at the end.
TEST_F(PackDownload, TwoDownloadsRunAtOnceAndTheHigherLocationShows) {
    serve(TT_TEST_PACKS_DIR, {}, 2 * 1024 * 1024);
    open_popup(2);
    game.tap("Start_Download");
    game.tap("download_close");
    game.wait(1.1);
    open_popup(10);
    game.tap("Start_Download");
    ASSERT_TRUE(run_until([&] { return download().pack(2).loaded && download().pack(10).loaded; }));
    EXPECT_EQ(game.store().get_string("loc2_download"), "yes");
    EXPECT_EQ(game.store().get_string("loc10_download"), "yes");
}

}  // namespace

namespace {

// Plays pack locations 2 to 10 in one session, in Russian. It stands outside the fixture, which
// starts in English, so it sets up its own server and polls in its own loop.
TEST(PackDownloadInRussian, EveryLocationDownloadsAndAsksItsFirstQuestionWithItsPicture) {
    GameHarness game;
    game.start();
    game.tap("StartChangeLang_rus");
    // The routes are filled in by a function called on the spot, so the server can be built in a
    // single declaration. Being declared after the game, it also stops before it.
    LocalServer server([] {
        devserver::FileRoutes routes;
        routes.folder = TT_TEST_PACKS_DIR;
        return routes;
    }());
    testing_support::session().config.packs_url = server.base() + "/packs";
    game.tap("go_location_screen");
    game.wait_for_screen();
    auto& download = game.component<AssetsDownload>("AssetsDownload");
    for (int location = 2; location <= 10; ++location) {
        SCOPED_TRACE("location " + std::to_string(location));
        const std::string entry = "Button_Loc" + std::to_string(location);
        game.tap(entry);
        game.wait(0.6);
        EXPECT_EQ(game.text("download_t_but"), "Скачать");
        game.tap("Start_Download");
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The limit starts anew for each location, so a slow pack does not eat into the time of
        // the next.
        while (!download.pack(location).loaded && std::chrono::steady_clock::now() < give_up) {
            game.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(download.pack(location).loaded);
        // The popup closes a second after success; only then does the second tap reach the entry
        // and open the questions.
        game.wait(1.1);
        game.tap(entry);
        game.wait_for_screen();
        const game::FirstGameScreen& board =
            testing_support::live(testing_support::session().board);
        EXPECT_EQ(board.currCartoonsName,
                  board.catalogue(location)->title(0, game::Language::Russian));
        EXPECT_NE(board.currCartoonsPhoto->picture, nullptr);
        // Back to the list, where the next round's entry can be tapped.
        game.tap("BackQuestButton");
        game.wait_for_screen();
    }
}

}  // namespace
