/*
 * Checks the eleven location catalogues after a scene has filled them: titles in two languages,
 * the path of each picture and the end slot just past the last question. Locations 1 and 11 have
 * their pictures in the content folder, with 11 running through location 1 backwards, while 2 to
 * 10 start without pictures and get them through install_picture. A second fixture writes its own
 * content folder with bad tables and loads the same scene from it, to check what is left in the
 * slots and how many errors are logged.
 */
#include "game/play/LocationCatalogue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/pictures/Picture.hpp"
#include "game/play/BuiltInPhotos.hpp"
#include "tests/game/play/CatalogueFixture.hpp"
#include "tests/support/GameHarness.hpp"

namespace {

using testing_support::CatalogueFixture;

class LocationCatalogueTest : public CatalogueFixture {};

TEST_F(LocationCatalogueTest, EveryLocationHasItsSlotsFilledAndAnEmptyEndTitle) {
    for (int n = 1; n <= 11; ++n) {
        game::LocationCatalogue& loc = location(n);
        const int size = n == 10 ? 30 : 50;
        SCOPED_TRACE("location " + std::to_string(n));
        EXPECT_EQ(loc.size(), size);
        EXPECT_EQ(loc.end_slot(), size);
        EXPECT_EQ(loc.CartoonNameRus.size(), static_cast<std::size_t>(size));
        EXPECT_EQ(loc.CartoonNameEng.size(), static_cast<std::size_t>(size));
        // One longer than the title lists, because the end slot has a picture path but no title
        // stored. Asking for the title at that index still has to work and give an empty string.
        EXPECT_EQ(loc.PhotoName.size(), static_cast<std::size_t>(size + 1));
        for (int i = 0; i < size; ++i) {
            EXPECT_FALSE(loc.title(i, game::Language::Russian).empty()) << "question " << i;
            EXPECT_FALSE(loc.title(i, game::Language::English).empty()) << "question " << i;
        }
        EXPECT_EQ(loc.title(size, game::Language::Russian), "");
        EXPECT_EQ(loc.title(size, game::Language::English), "");
    }
    // The macro evaluates the message only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// One row of the table below: a location and a slot, with the titles and the path expected there.
struct EntryCase {
    const char* name;
    int loc;
    int index;
    const char* eng;
    const char* rus;
    const char* path;  // empty for pack locations
};

class CatalogueEntry : public CatalogueFixture, public testing::WithParamInterface<EntryCase> {};

TEST_P(CatalogueEntry, HoldsTitlesAndPicturePath) {
    const EntryCase& c = GetParam();
    game::LocationCatalogue& loc = location(c.loc);
    EXPECT_EQ(loc.title(c.index, game::Language::English), c.eng);
    EXPECT_EQ(loc.title(c.index, game::Language::Russian), c.rus);
    EXPECT_EQ(loc.photo_path(c.index), c.path);
}

// The renamed rows are questions whose file name does not follow from the title, such as Ам Ням
// for ПРИКЛЮЧЕНИЯ АМ НЯМА. In the mirror rows slot i of location 11 stands for slot 49 - i of
// location 1, so slot 45 is question 4. Slot 50 is not mirrored and holds the end picture in both.
// Index 51 is past even the end slot, and reads as empty.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CatalogueEntry,
    testing::Values(
        EntryCase{"first_question", 1, 0, "SPONGE BOB", "ГУБКА БОБ",
                  "Photo/Мультсериалы ГОТОВАЯ/Губка боб"},
        EntryCase{"digits_in_file_name", 1, 22, "BEN 10", "БЕН 10",
                  "Photo/Мультсериалы ГОТОВАЯ/Бен 10"},
        EntryCase{"three_words", 1, 38, "KUNG FU PANDA", "КУНГ ФУ ПАНДА",
                  "Photo/Мультсериалы ГОТОВАЯ/Кунг фу панда"},
        EntryCase{"renamed_4", 1, 4, "ADVENTURE TIME", "ВРЕМЯ ПРИКЛЮЧЕНИЙ",
                  "Photo/Мультсериалы ГОТОВАЯ/Время приключений1"},
        EntryCase{"renamed_5", 1, 5, "DORA THE EXPLORER", "ДАША ПУТЕШЕ СТВЕННИЦА",
                  "Photo/Мультсериалы ГОТОВАЯ/Даша путешественница"},
        EntryCase{"renamed_7", 1, 7, "SHAUN THE SHEEP", "БАРАШЕК ШОН",
                  "Photo/Мультсериалы ГОТОВАЯ/Барашек Шон"},
        EntryCase{"renamed_19", 1, 19, "CUT THE ROPE", "ПРИКЛЮЧЕНИЯ АМ НЯМА",
                  "Photo/Мультсериалы ГОТОВАЯ/Ам Ням"},
        EntryCase{"renamed_48", 1, 48, "MAX STEEL", "МАКС СТИЛ",
                  "Photo/Мультсериалы ГОТОВАЯ/Макс стилл"},
        EntryCase{"end_slot_1", 1, 50, "", "", "Photo/Лого"},
        EntryCase{"mirror_first", 11, 0, "QUMI QUMI", "КУМИ КУМИ",
                  "Photo/Мультсериалы ГОТОВАЯ/Куми куми"},
        EntryCase{"mirror_last_asked", 11, 29, "BLAZE", "ВСПЫШ",
                  "Photo/Мультсериалы ГОТОВАЯ/Вспыш"},
        EntryCase{"mirror_renamed_4", 11, 45, "ADVENTURE TIME", "ВРЕМЯ ПРИКЛЮЧЕНИЙ",
                  "Photo/Мультсериалы ГОТОВАЯ/Время приключений1"},
        EntryCase{"mirror_last", 11, 49, "SPONGE BOB", "ГУБКА БОБ",
                  "Photo/Мультсериалы ГОТОВАЯ/Губка боб"},
        EntryCase{"end_slot_11", 11, 50, "", "", "Photo/Лого"},
        EntryCase{"ampersand", 2, 9, "LUIS & ALIENS", "ПРИШЕЛЬЦЫ И ЛУИС", ""},
        EntryCase{"digits", 6, 33, "12 OZ MOUSE", "ПОЛ ЛИТРОВАЯ МЫШЬ", ""},
        EntryCase{"short_location_last", 10, 29, "O APOSTOLO", "АПОСТОЛ", ""},
        EntryCase{"short_location_end", 10, 30, "", "", ""},
        EntryCase{"past_the_end", 3, 51, "", "", ""},
        // Russian titles as their Russian releases name them.
        EntryCase{"release_name_x_men", 3, 41, "X MAN", "ЛЮДИ ИКС", ""},
        EntryCase{"release_name_mcwheelie", 7, 19, "DOCTOR MCWHEELIE", "ДОКТОР МАШИНКОВА", ""},
        EntryCase{"release_name_plasticine", 7, 25, "PLASTICINE NUMBERS", "ПЛАСТИЛИНКИ ЦИФЕРКИ",
                  ""},
        EntryCase{"release_name_urfin", 7, 39, "ORPHAN JEWS", "УРФИН ДЖЮС", ""},
        EntryCase{"release_name_patema", 9, 24, "PATEMA INVERTED", "ПАТЭМА НАОБОРОТ", ""}),
    [](const auto& test_case) { return std::string{test_case.param.name}; });

TEST_F(LocationCatalogueTest, LocationElevenIsLocationOneReversed) {
    game::LocationCatalogue& first = location(1);
    game::LocationCatalogue& mirror = location(11);
    // Stops before slot 50, as the end slot stays in its place and 49 - i would turn negative
    // there.
    for (int i = 0; i < 50; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        const auto mirrored = static_cast<std::size_t>(49 - i);
        EXPECT_EQ(mirror.CartoonNameRus[slot], first.CartoonNameRus[mirrored]) << i;
        EXPECT_EQ(mirror.CartoonNameEng[slot], first.CartoonNameEng[mirrored]) << i;
        EXPECT_EQ(mirror.PhotoName[slot], first.PhotoName[mirrored]) << i;
    }
}

TEST_F(LocationCatalogueTest, PathsFollowTitlesWithOnlyTheFirstLetterCapital) {
    EXPECT_EQ(game::BuiltInPhotos::first_letter_capital("ГРАВИТИ ФОЛЗ"), "Гравити фолз");
    // Only the first letter of the whole text stays capital, not that of each word. The sample
    // mixes in Latin letters and Ё, which lies outside the range А to Я and so needs lower-casing
    // of its own.
    EXPECT_EQ(game::BuiltInPhotos::first_letter_capital("ЁЖИК WINX ЯЩИК"), "Ёжик winx ящик");
    EXPECT_EQ(game::BuiltInPhotos::first_letter_capital(""), "");
}

TEST_F(LocationCatalogueTest, BuiltInPicturesExistForEveryPath) {
    for (int n : {1, 11}) {
        // Includes the end slot, so the end picture must exist as well.
        for (int i = 0; i <= location(n).end_slot(); ++i) {
            EXPECT_NE(location(n).picture(i), nullptr) << location(n).photo_path(i);
        }
    }
}

// The build draws a placeholder for every question, pack sources included, and no two look the
// same, so a player can tell the questions apart before the real pictures arrive.
TEST_F(LocationCatalogueTest, EveryQuestionHasAPictureOfItsOwn) {
    const std::filesystem::path content = TT_TEST_CONTENT_DIR;
    std::vector<std::filesystem::path> files;
    // Takes 51 files from location 1, its end picture included. The packs add 8 * 50 + 30 = 430
    // more. Location 11 is left out because it shows the same pictures as location 1 and would
    // count as repeating them.
    for (int i = 0; i <= location(1).end_slot(); ++i) {
        // The path holds Cyrillic in UTF-8, and u8path makes sure it is read as such on systems
        // whose narrow paths use another encoding.
        files.push_back(content / std::filesystem::u8path(location(1).photo_path(i) + ".png"));
    }
    for (int n = 2; n <= 10; ++n) {
        for (int i = 0; i < location(n).size(); ++i) {
            files.push_back(content / "packsrc" / ("loc" + std::to_string(n)) /
                            (std::to_string(i) + ".png"));
        }
    }
    std::set<std::string> pictures;
    for (const std::filesystem::path& file : files) {
        // A file that can't be opened gives no bytes, so a missing picture fails the check for
        // empty ones below.
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes_of;
        bytes_of << in.rdbuf();
        const std::string bytes = bytes_of.str();
        EXPECT_FALSE(bytes.empty()) << file;
        EXPECT_TRUE(pictures.insert(bytes).second) << file << " looks like another picture";
    }
}

TEST_F(LocationCatalogueTest, PackPicturesAreEmptyUntilInstalled) {
    for (int n = 2; n <= 10; ++n) {
        for (int i = 0; i <= location(n).end_slot(); ++i) {
            EXPECT_EQ(location(n).picture(i), nullptr) << n << " slot " << i;
        }
    }
}

TEST_F(LocationCatalogueTest, InstallsPicturesUpToTheEndSlotOnly) {
    tt::PictureRef picture = tt::Picture::solid(4, 4, 0xff0000ffu, "installed");
    engine.resources().add("pack:test", [picture](const std::string&, std::string*) {
        // The loader has to return a pointer to a picture that isn't const, hence the cast. It
        // hands out the same object each time, so the comparison below can be made by pointer.
        return std::const_pointer_cast<tt::Picture>(picture);
    });
    // One location of each size, 50 and 30 questions, so that a limit fixed at 50 would fail for
    // location 10.
    for (int n : {2, 10}) {
        game::LocationCatalogue& loc = location(n);
        for (int slot : {0, loc.end_slot()}) {
            EXPECT_TRUE(loc.install_picture(slot, "pack:test"));
            EXPECT_EQ(loc.picture(slot), picture) << n << " slot " << slot;
        }
        // The valid slots run from 0 to the end slot inclusive; the numbers just outside on both
        // sides are refused.
        EXPECT_FALSE(loc.install_picture(-1, "pack:test"));
        EXPECT_FALSE(loc.install_picture(loc.end_slot() + 1, "pack:test"));
        EXPECT_EQ(loc.picture(loc.end_slot() + 1), nullptr);
    }
    // Counted only now, so that errors from the refusals above don't matter. Installing into
    // location 1, whose pictures are built in, must fail with exactly one error and leave the path
    // as it was.
    const std::size_t before = errors.size();
    EXPECT_FALSE(location(1).install_picture(0, "pack:test"));
    EXPECT_EQ(errors.size(), before + 1);
    EXPECT_EQ(location(1).photo_path(0), "Photo/Мультсериалы ГОТОВАЯ/Губка боб");
}

// A content folder with the tables given; location 1 always has its real table, and none of
// the built-in pictures exist.
class BrokenContent {
public:
    // Locations 6 to 10 get no table at all, which covers the missing file beside the malformed
    // ones.
    BrokenContent() {
        std::filesystem::create_directories(dir.path() / "catalogue");
        std::filesystem::copy_file(
            std::filesystem::path(TT_TEST_CONTENT_DIR) / "catalogue" / "loc1.tsv",
            dir.path() / "catalogue" / "loc1.tsv");
        write("loc2.tsv", "0\tТОЛЬКО ОДИН\tONLY ONE\n");  // rows missing
        write("loc3.tsv", "0\tА\tA\n1\tБ\n");             // a field missing
        std::string shifted;
        for (int i = 1; i <= 50; ++i) {
            shifted += std::to_string(i) + "\tА\tA\n";
        }
        write("loc4.tsv", shifted);  // numbered from 1
        // The comment line and the carriage returns must both be skipped by the reader; a \r left
        // behind would end up in the English title, the last field of the row.
        std::string windows = "# saved on Windows\r\n";
        for (int i = 0; i < 50; ++i) {
            windows += std::to_string(i) + "\tТИТУЛ " + std::to_string(i) + "\tTITLE\r\n";
        }
        write("loc5.tsv", windows);  // well formed, with Windows line ends
    }
    void write(const char* name, const std::string& text) {
        // Binary mode keeps the line ends exactly as given on every system. The stream is a
        // temporary, so the file is closed before the next statement runs.
        std::ofstream(dir.path() / "catalogue" / name, std::ios::binary) << text;
    }
    testing_support::TempDir dir;
};

// The order of the bases matters. BrokenContent is built first, so the tables are on disk before
// CatalogueFixture loads the scene from them, and it is destroyed last, after the engine has gone.
class BrokenCatalogueTest : public BrokenContent, public CatalogueFixture {
protected:
    BrokenCatalogueTest() : CatalogueFixture(BrokenContent::dir.path()) {}
};

TEST_F(BrokenCatalogueTest, MalformedOrMissingTablesLeaveEmptySlotsAndLogWhy) {
    for (int n : {2, 3, 4, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE("location " + std::to_string(n));
        EXPECT_EQ(location(n).CartoonNameRus.size(), static_cast<std::size_t>(location(n).size()));
        // Locations 2 and 3 have a good first row, yet its title is empty too: one bad row
        // discards the whole table, while the lists keep their full size.
        EXPECT_EQ(location(n).title(0, game::Language::Russian), "");
        EXPECT_EQ(location(n).title(0, game::Language::English), "");
    }
    // One error for each bad table: three malformed, 2 to 4, and five missing, 6 to 10.
    EXPECT_EQ(errors.size(), 8u);  // 1, 11 and 5 read good tables
    EXPECT_EQ(location(5).title(49, game::Language::Russian), "ТИТУЛ 49");
    EXPECT_EQ(location(5).title(49, game::Language::English), "TITLE");
    EXPECT_EQ(location(11).title(0, game::Language::English), "QUMI QUMI");
}

// The path is there without any file behind it; only asking for the picture shows that it is
// missing, and gives null.
TEST_F(BrokenCatalogueTest, MissingBuiltInPictureGivesNone) {
    EXPECT_EQ(location(1).photo_path(0), "Photo/Мультсериалы ГОТОВАЯ/Губка боб");
    EXPECT_EQ(location(1).picture(0), nullptr);
    EXPECT_EQ(location(11).picture(50), nullptr);
}

}  // namespace
