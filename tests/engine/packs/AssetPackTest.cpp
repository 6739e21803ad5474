/*
 * Builds zip archives in memory, opens them as packs and checks which entries can be used. Opening
 * gives either a pack or null with a reason. A pack lists its names in sorted order, reports
 * refused entries in problems() and leaves folders and system files to passed_over(). For a usable
 * entry, picture() gives a source that decodes only when called, so some damage shows at that
 * later step and not on opening.
 */
#include "engine/packs/AssetPack.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/ZipBuilder.hpp"

namespace {

using testing_support::as_bytes;
using testing_support::ZipBuilder;

// Lets the tests pass an archive as a string, with default limits unless a case needs its own.
std::shared_ptr<const tt::AssetPack> open(const std::string& bytes, std::string* why,
                                          const tt::AssetPack::Limits& limits = {}) {
    return tt::AssetPack::open(as_bytes(bytes), why, limits);
}

TEST(AssetPack, ListsNamesByTheirBytesWhateverTheArchiveOrder) {
    // Names are added out of order, one entry is deflated and one is a JPEG, and each picture has
    // its own size, so a mix-up between entries shows in the width or height.
    const std::string zip = ZipBuilder()
                                .add("10-07.png", testing_support::png_file(8, 6))
                                .add("00-15.jpg", testing_support::jpeg_file(16, 12))
                                .add("01-37.png", testing_support::png_file(4, 3), true)
                                .build();
    std::string why;
    const auto pack = open(zip, &why);
    ASSERT_NE(pack, nullptr) << why;
    EXPECT_EQ(pack->names(), (std::vector<std::string>{"00-15.jpg", "01-37.png", "10-07.png"}));
    EXPECT_TRUE(pack->problems().empty());
    struct Expected {
        const char* name;
        int width, height;
    };
    for (const Expected& e : {Expected{"00-15.jpg", 16, 12}, Expected{"01-37.png", 4, 3},
                              Expected{"10-07.png", 8, 6}}) {
        // The source is a callable that tests false when the pack has no usable picture of that
        // name, as for missing.png below; check it before calling.
        tt::PictureSource source = pack->picture(e.name);
        ASSERT_TRUE(source) << e.name;
        std::string decode_why;
        const auto picture = source(e.name, &decode_why);
        ASSERT_NE(picture, nullptr) << e.name << ": " << decode_why;
        EXPECT_EQ(picture->width(), e.width) << e.name;
        EXPECT_EQ(picture->height(), e.height) << e.name;
    }
    EXPECT_FALSE(pack->picture("missing.png"));
}

TEST(AssetPack, AnEmptyArchiveIsAPackWithoutNames) {
    std::string why;
    // An archive with no entries is valid, unlike one whose entries are all refused, which gives
    // no pack at all.
    const auto pack = open(ZipBuilder().build(), &why);
    ASSERT_NE(pack, nullptr) << why;
    EXPECT_TRUE(pack->names().empty());
}

// An archive that must give no pack, the limits it is opened with, and a part of the reason
// expected. The name becomes the test's suffix, so it may hold only letters, digits and
// underscores.
struct NoPackCase {
    const char* name;
    std::string bytes;
    tt::AssetPack::Limits limits;
    const char* why;
};

class AssetPackRefused : public testing::TestWithParam<NoPackCase> {};

TEST_P(AssetPackRefused, GivesNoPackAndSaysWhy) {
    const NoPackCase& c = GetParam();
    std::string why;
    EXPECT_EQ(open(c.bytes, &why, c.limits), nullptr);
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
}

// Changes one bound and leaves the others at their defaults, so a refusal can be put down to that
// bound.
tt::AssetPack::Limits with_entries(std::size_t entries) {
    tt::AssetPack::Limits limits;
    limits.max_entries = entries;
    return limits;
}

// Bounds what all entries unpack to together, not the size of one.
tt::AssetPack::Limits with_total(std::size_t bytes) {
    tt::AssetPack::Limits limits;
    limits.max_total_bytes = bytes;
    return limits;
}

// A zip keeps its directory of entries at the end, so cut_short, left with its first 300 bytes,
// has none. In too_many_entries, 3 entries meet a limit of 2. In unpacks_too_far each entry's
// 600000 bytes are under the limit of 1000000, but together they reach 1200000. The last case
// shows that skipped system files still count in the "2 entries" of the message, though they are
// never offered as pictures.
INSTANTIATE_TEST_SUITE_P(
    Bounds, AssetPackRefused,
    testing::Values(NoPackCase{"empty_answer", "", {}, "empty answer"},
                    NoPackCase{"not_a_zip", "<html>Quota exceeded</html>", {}, "not a pack"},
                    NoPackCase{
                        "cut_short",
                        ZipBuilder().add("a.png", std::string(500, 'a')).build().substr(0, 300),
                        {},
                        "not a pack"},
                    NoPackCase{"too_many_entries",
                               ZipBuilder().add("a", "1").add("b", "2").add("c", "3").build(),
                               with_entries(2), "3 entries"},
                    // Deflated zeros: a small file that claims to unpack far beyond the bound.
                    NoPackCase{"unpacks_too_far",
                               ZipBuilder()
                                   .add("a.png", std::string(600'000, '\0'), true)
                                   .add("b.png", std::string(600'000, '\0'), true)
                                   .build(),
                               with_total(1'000'000), "unpacks to more than 1000000 bytes"},
                    // A pack whose entries are all unusable is a failed download, not an
                    // empty pack.
                    NoPackCase{"every_entry_refused",
                               ZipBuilder().add("00.png", "text").add("01.txt", "more").build(),
                               {},
                               "none of the pack's 2 entries is a picture the game can use"},
                    NoPackCase{"every_entry_in_a_folder",
                               ZipBuilder()
                                   .add("loc2/", "")
                                   .add("loc2/00.png", testing_support::png_file(8, 6))
                                   .add("loc2/01.png", testing_support::png_file(8, 6))
                                   .build(),
                               {},
                               "loc2/00.png: a name with path parts"},
                    NoPackCase{"only_what_a_computer_adds",
                               ZipBuilder().add(".DS_Store", "Bud1").add("Thumbs.db", "x").build(),
                               {},
                               "none of the pack's 2 entries"}),
    [](const auto& param_info) { return std::string{param_info.param.name}; });

TEST(AssetPack, RefusesABadEntryAloneAndKeepsItsPlace) {
    tt::AssetPack::Limits limits;
    // Above what the small pictures need and below the 200000 bytes of 03.png, which is deflated
    // and so takes far less room in the archive than it unpacks to.
    limits.max_entry_bytes = 100'000;
    // Five entries are refused for different causes: text under a picture's name, a header
    // claiming 100000 x 100000 pixels, too many unpacked bytes, a path in the name, and a format
    // other than PNG or JPEG. Good entries stand first and last, so a refusal must not stop the
    // reading.
    const std::string zip = ZipBuilder()
                                .add("00.png", testing_support::png_file(8, 6))
                                .add("01.png", "just text, not a picture")
                                .add("02.png", testing_support::png_header_only(100000, 100000))
                                .add("03.png", std::string(200'000, 'x'), true)
                                .add("dir/04.png", testing_support::png_file(8, 6))
                                .add("05.gif", "GIF89a\x01\x00\x01\x00")
                                .add("06.png", testing_support::png_file(8, 6))
                                .build();
    std::string why;
    const auto pack = open(zip, &why, limits);
    ASSERT_NE(pack, nullptr) << why;
    // 2 usable and 5 refused names make 7. Code that finds pictures by their position in names()
    // depends on refused entries staying listed.
    ASSERT_EQ(pack->names().size(), 7u) << "a refused entry keeps its position";
    EXPECT_TRUE(pack->picture("00.png"));
    EXPECT_TRUE(pack->picture("06.png"));
    for (const char* refused : {"01.png", "02.png", "03.png", "dir/04.png", "05.gif"}) {
        EXPECT_FALSE(pack->picture(refused)) << refused;
    }
    std::string problems;
    for (const std::string& problem : pack->problems()) {
        problems += problem + "\n";
    }
    // One problem for each refused entry; a second line about the same entry would break this
    // count.
    EXPECT_EQ(pack->problems().size(), 5u) << problems;
    for (const char* reason :
         {"01.png: not a PNG or JPEG picture", "02.png: a picture of 100000 x 100000 pixels",
          "03.png: unpacks to 200000 bytes", "dir/04.png: a name with path parts",
          "05.gif: not a PNG or JPEG picture"}) {
        EXPECT_NE(problems.find(reason), std::string::npos) << reason << " in\n" << problems;
    }
}

TEST(AssetPack, FoldersAndFilesAComputerAddsTakeNoPosition) {
    const std::string png = testing_support::png_file(8, 6);
    // The skipped entries include a real picture whose name starts with a dot, Thumbs.db in two
    // letter cases, and a .DS_Store inside a folder, which is passed over and not reported as a
    // name with path parts.
    const std::string zip = ZipBuilder()
                                .add("pictures/", "")
                                .add(".DS_Store", "Bud1")
                                .add("__MACOSX/", "")
                                .add("__MACOSX/._00-15.png", "AppleDouble")
                                .add("00-15.png", png)
                                .add("Thumbs.db", "thumbnails")
                                .add("THUMBS.DB", "thumbnails")
                                .add(".hidden.png", png)
                                .add("pictures/.DS_Store", "Bud1")
                                .add("01-37.png", png)
                                .build();
    std::string why;
    const auto pack = open(zip, &why);
    ASSERT_NE(pack, nullptr) << why;
    EXPECT_EQ(pack->names(), (std::vector<std::string>{"00-15.png", "01-37.png"}));
    EXPECT_TRUE(pack->problems().empty());
    // 8 of the 10 entries are passed over, listed in the order of the archive, while names() is
    // sorted.
    EXPECT_EQ(
        pack->passed_over(),
        (std::vector<std::string>{"pictures/", ".DS_Store", "__MACOSX/", "__MACOSX/._00-15.png",
                                  "Thumbs.db", "THUMBS.DB", ".hidden.png", "pictures/.DS_Store"}));
}

// Written by `zip - 00-15.png 01-37.jpg | cat > piped.zip`: each local header has a zero
// checksum and sizes, which follow the entry's data in a data descriptor.
TEST(AssetPack, OpensAnArchiveWrittenToAPipe) {
    // The path starts from the source folder given at build time, so the test does not depend on
    // the directory it is run from.
    std::ifstream in(std::filesystem::path(TT_TEST_SOURCE_DIR) / "tests/engine/packs/piped.zip",
                     std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    const std::string zip = read.str();
    // A file that cannot be opened reads as an empty string; this stops the test here, before it
    // could look like a fault in the pack.
    ASSERT_FALSE(zip.empty());
    std::string why;
    const auto pack = open(zip, &why);
    ASSERT_NE(pack, nullptr) << why;
    EXPECT_EQ(pack->names(), (std::vector<std::string>{"00-15.png", "01-37.jpg"}));
    EXPECT_TRUE(pack->problems().empty());
    // Listing the names is not enough: decoding both entries shows that their data was found and
    // measured rightly without sizes in the local headers.
    for (const std::string& name : pack->names()) {
        const auto picture = pack->picture(name)(name, &why);
        EXPECT_NE(picture, nullptr) << name << ": " << why;
    }
}

// The expected colours follow from channel = (255 - ink) * (255 - black) / 255. For
// half_black_yellow, red and green are 255 * 127 / 255 = 127, and blue is 0 because yellow is
// full. Each case runs with the adobe flag on and off and must show the same colour both ways.
TEST(AssetPack, APrintShopJpegShowsItsTrueColours) {
    struct Case {
        const char* name;
        std::array<std::uint8_t, 4> inks;  // cyan, magenta, yellow, black
        std::array<int, 3> rgb;
    };
    for (const bool adobe : {true, false}) {
        for (const Case& c : {Case{"red", {0, 255, 255, 0}, {255, 0, 0}},
                              Case{"blue", {255, 255, 0, 0}, {0, 0, 255}},
                              Case{"half_black_yellow", {0, 0, 255, 128}, {127, 127, 0}}}) {
            const std::string label = std::string(c.name) + (adobe ? " (Adobe)" : " (plain)");
            const std::string zip =
                ZipBuilder()
                    .add("00.jpg", testing_support::cmyk_jpeg_file(8, 8, c.inks, adobe))
                    .build();
            std::string why;
            const auto pack = open(zip, &why);
            ASSERT_NE(pack, nullptr) << label << ": " << why;
            const auto picture = pack->picture("00.jpg")("00.jpg", &why);
            ASSERT_NE(picture, nullptr) << label << ": " << why;
            SDL_Surface* surface = picture->surface();
            // The first pixel is read below as one 32-bit value, which is right only for a surface
            // of 4 bytes a pixel.
            ASSERT_EQ(surface->format->BytesPerPixel, 4) << label;
            std::array<std::uint8_t, 3> rgb{};
            SDL_GetRGB(*static_cast<const Uint32*>(surface->pixels), surface->format, &rgb[0],
                       &rgb[1], &rgb[2]);
            // JPEG is lossy, so a channel may be up to 6 away from the computed value; swapped or
            // inverted inks would miss by far more.
            for (std::size_t k = 0; k < 3; ++k) {
                EXPECT_NEAR(rgb[k], c.rgb[k], 6) << label << ", channel " << k;
            }
        }
    }
}

TEST(AssetPack, ADamagedPictureDecodesToNothing) {
    std::string lying = testing_support::png_file(8, 6);
    // A PNG opens with an 8-byte signature, then the first chunk's 4-byte length and 4-byte type.
    // The width fills bytes 16 to 19, highest byte first, so byte 19 turns 8 into 9.
    lying[19] = 9;  // the IHDR width's low byte: the header now says 9 x 6 (its CRC breaks too)
    std::string why;
    // The archive is a temporary that is gone after this line, so the pack must have what it needs
    // to try the picture later.
    const auto pack = open(ZipBuilder().add("00.png", lying).build(), &why);
    ASSERT_NE(pack, nullptr) << why;
    tt::PictureSource source = pack->picture("00.png");
    // The source is there although the picture is damaged: opening does not decode, so callers
    // must be ready for null from a source that tests true.
    ASSERT_TRUE(source);
    EXPECT_EQ(source("00.png", &why), nullptr);
    EXPECT_NE(why.find("cannot decode 00.png"), std::string::npos) << why;
}

}  // namespace
