/*
 * Draws small scenes through the renderer and checks both the pixels and the work done for them.
 * Some tests draw with a Renderer onto an in-memory surface and read its counters of text builds,
 * panel builds, draw calls and textures; others save a screenshot, load it back and look at single
 * pixels. In both cases show() has to put a scene into the engine first, and pixel() reads
 * whatever image was last stored in shot. Canvas points are twice the output pixels, since a 1080
 * x 1920 canvas is drawn at 540 x 960.
 */
#include "engine/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/Engine.hpp"
#include "engine/platform/SdlPtr.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "tests/support/TempDir.hpp"

namespace {

using tt::SdlPtr;

// The build must define TT_TEST_CONTENT_DIR; the tests that draw with a Renderer take
// fonts/game.ttf from below it.
const std::filesystem::path content_dir = TT_TEST_CONTENT_DIR;

// An engine showing one scene that the test builds, and a software renderer to draw it on.
class RendererTest : public testing::Test {
protected:
    // The build has run by the time this returns, so pointers it stored in the test's locals can
    // be used from then on. It may therefore capture those locals by reference.
    void show(std::function<void(tt::Object& root)> build) {
        engine.register_scene("Test", [build](tt::Scene& scene) { build(scene.root()); });
        engine.load_scene("Test");
        engine.frame(1.0 / 60.0);
    }

    // The colour at a canvas point in a screenshot of the current frame.
    SDL_Color screenshot_pixel(tt::Vec2 canvas_point) {
        std::string why;
        const auto file = dir.path() / "shot.png";
        EXPECT_TRUE(tt::save_screenshot(engine, file, 540, &why)) << why;
        SdlPtr<SDL_Surface> loaded(IMG_Load(file.c_str()));
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (!loaded)
            return {};
        EXPECT_EQ(loaded->w, 540);
        EXPECT_EQ(loaded->h, 960);
        // pixel() reads four bytes in the order R, G, B, A, whatever format the PNG was loaded in.
        // The copy stays in shot, so further points of the same screenshot can be read without
        // saving another.
        shot.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        // Canvas to output is a halving: canvas (740, 560) is pixel (370, 280).
        return pixel(static_cast<int>(canvas_point.x / 2), static_cast<int>(canvas_point.y / 2));
    }
    // Takes output pixels, not canvas points, and does not check the range: x must be within 0 to
    // 539 and y within 0 to 959. The shot must have been filled beforehand, by screenshot_pixel()
    // or by converting the surface.
    SDL_Color pixel(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch;
        const Uint8* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    testing_support::TempDir dir;
    tt::Engine engine{{.content_dir = content_dir, .quiet_log = true}};
    SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888)};
    // Draws into the surface above, which must outlive it. Members are destroyed in reverse order,
    // so the renderer goes first.
    SdlPtr<SDL_Renderer> sdl{SDL_CreateSoftwareRenderer(surface.get())};
    SdlPtr<SDL_Surface> shot;
};

TEST_F(RendererTest, RebuildsALabelOnlyWhenItsTextOrSizeChanges) {
    tt::Text* label = nullptr;
    show([&](tt::Object& root) {
        tt::Object& holder = root.add_child("coins");
        holder.rect = tt::RectTransform::sized(400, 80);
        label = &holder.add<tt::Text>("120", 48.0f);
    });
    tt::Renderer renderer(sdl.get(), content_dir / "fonts" / "game.ttf");
    ASSERT_EQ(renderer.font_error(), "");
    struct Step {
        const char* name;
        std::function<void()> change;
        std::size_t builds_after;
    };
    int frame = 0;
    // builds_after is a running total over all the steps, so their order matters: each one starts
    // from the label as the step before left it.
    const Step steps[] = {
        {"same text rewritten every frame", [&] { label->text = std::string("12") + "0"; }, 1},
        // While the colour moves, the white letters are tinted; the colour it stops at is put
        // into the letters once.
        {"colour tween",
         [&] {
             // The alpha changes on every frame, 100 to 104, so the colour never stands still
             // within this step.
             label->color = {255, 80, 80, static_cast<std::uint8_t>(100 + frame)};
         },
         1},
        {"colour settled",
         [&] {
             label->color = {255, 80, 80, 128};
         },
         2},
        {"new text", [&] { label->text = "125"; }, 3},
        {"new size", [&] { label->font_size = 60.0f; }, 4},
    };
    for (const Step& step : steps) {
        // This sets the outer variable, which the colour tween reads through its capture. A loop
        // variable declared here would leave the tween's colour constant, and it would count as
        // settled.
        for (frame = 0; frame < 5; ++frame) {
            step.change();
            engine.frame(1.0 / 60.0);
            renderer.draw(engine);
        }
        EXPECT_EQ(renderer.text_builds(), step.builds_after) << step.name;
    }
}

TEST_F(RendererTest, RoundsCornersAndOutlinesAPanel) {
    show([&](tt::Object& root) {
        root.add<tt::Image>(tt::Color{250, 240, 230, 255});
        tt::Object& panel = root.add_child("panel");
        panel.rect = tt::RectTransform::sized(300, 200);
        panel.transform.position = {200, -400, 0};
        tt::Image& image = panel.add<tt::Image>(tt::Color{30, 160, 220, 255});
        image.corner_radius = 40;
        image.outline = {0, 0, 0, 255};
        image.outline_width = 6;
    });
    // The panel's centre sits 200 right and 400 up of the canvas centre (540, 960).
    const SDL_Color centre = screenshot_pixel({740, 560});
    EXPECT_EQ(centre.b, 220);
    // The panel covers 590 to 890 across and 460 to 660 down, so this point, (592, 462), is 2
    // units inside its corner. The corner's arc has its centre at (630, 500); the point is about
    // 54 units from it, beyond the radius of 40.
    const SDL_Color rounded_off = pixel((740 - 148) / 2, (560 - 98) / 2);
    EXPECT_EQ(rounded_off.r, 250) << "the corner is rounded away, showing the background";
    // Halfway along the top edge and 2 units below it, within the 6 units of outline.
    const SDL_Color border = pixel(740 / 2, (560 - 98) / 2);
    EXPECT_LT(border.r + border.g + border.b, 60) << "the outline runs along the top edge";
}

TEST_F(RendererTest, DrawsEachPanelWithOneCopyAndBuildsItsLookOnce) {
    std::vector<tt::Image*> tiles;
    show([&](tt::Object& root) {
        // The gradient gives the background a built look of its own, which is one of the two panel
        // builds expected below.
        root.add<tt::Image>(tt::Color{40, 60, 110, 255}).gradient_bottom = {120, 40, 90, 255};
        for (int i = 0; i < 30; ++i) {
            tt::Object& tile = root.add_child("tile");
            tile.rect = tt::RectTransform::sized(100, 60);
            // Steps of 105 and 62 leave gaps between tiles of 100 x 60, so no tile lies over
            // another.
            tile.transform.position = {static_cast<float>((i % 10) * 105 - 470),
                                       static_cast<float>((i / 10) * 62 - 900), 0};
            tt::Image& look = tile.add<tt::Image>(tt::Color{255, 220, 90, 255});
            look.corner_radius = 14;
            tiles.push_back(&look);
        }
    });
    tt::Renderer renderer(sdl.get(), content_dir / "fonts" / "game.ttf");
    renderer.draw(engine);
    EXPECT_EQ(renderer.draw_calls(), 31u) << "the background and one copy per tile";
    EXPECT_EQ(renderer.panel_builds(), 2u) << "tiles of one size and style share a look";
    for (int frame = 0; frame < 10; ++frame) {
        // A colour tween tints the shared look; it does not make a new one.
        tiles[0]->color = {255, 220, 90, static_cast<std::uint8_t>(250 - frame * 20)};
        engine.frame(1.0 / 60.0);
        renderer.draw(engine);
    }
    EXPECT_EQ(renderer.panel_builds(), 2u);
    EXPECT_EQ(renderer.draw_calls(), 31u);
}

// A translucent panel on the bare background is copied from the two laid together once; one
// over something drawn since is blended there, as drawn.
TEST_F(RendererTest, ATranslucentPanelShowsWhatIsUnderIt) {
    show([&](tt::Object& root) {
        root.add<tt::Image>(tt::Color{40, 60, 110, 255}).gradient_bottom = {120, 40, 90, 255};
        const auto add_panel = [&root](const char* name, tt::Vec2 at, float side, tt::Color fill,
                                       float corner) {
            tt::Object& panel = root.add_child(name);
            panel.rect = tt::RectTransform::sized(side, side);
            panel.transform.position = {at.x, at.y, 0};
            panel.add<tt::Image>(fill).corner_radius = corner;
        };
        const tt::Color veil{255, 255, 255, 128};
        // Spans -520 to 0 across, measured from the canvas centre, so it lies on the background
        // alone. The red square spans 250 to 350 and the veil 150 to 450, which puts the veil
        // partly over the square and partly over the background.
        add_panel("pool box", {-260, 0}, 520, veil, 30);
        add_panel("red square", {300, 0}, 100, {220, 20, 20, 255}, 0);
        add_panel("veil over it", {300, 0}, 300, veil, 30);
    });
    tt::Renderer renderer(sdl.get(), content_dir / "fonts" / "game.ttf");
    renderer.draw(engine);
    // The counter covers one draw, not the sum of both: background, box, square and veil make 4.
    renderer.draw(engine);
    EXPECT_EQ(renderer.draw_calls(), 4u) << "the box on the bare background is one copy";
    shot.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));

    // Ordinary blending at the veil's alpha of 128 out of 255: white over the square's green of 20
    // gives (255 * 128 + 20 * 127) / 255 = 137.
    const auto blend = [](int over, int under) { return (over * 128 + under * 127) / 255; };
    // The gradient runs from top to bottom, so a point on the same row shows the colour that lies
    // under the box. Pixel 3 is canvas 6, left of the box's edge at 20.
    const SDL_Color background = pixel(3, 960 / 2);
    const SDL_Color boxed = pixel((540 - 260) / 2, 960 / 2);
    EXPECT_NEAR(boxed.r, blend(255, background.r), 2);
    EXPECT_NEAR(boxed.b, blend(255, background.b), 2);
    const SDL_Color veiled_red = pixel((540 + 300) / 2, 960 / 2);
    EXPECT_NEAR(veiled_red.r, blend(255, 220), 2) << "the veil lies over the red square";
    EXPECT_NEAR(veiled_red.g, blend(255, 20), 2);
}

// What a screenshot does after each shot: every texture goes, and the next frame comes out the
// same from fresh ones.
TEST_F(RendererTest, ReleasedTexturesAreMadeAgainForTheSameFrame) {
    tt::PictureRef picture = tt::Picture::solid(64, 64, 0x2080c0ffu, "blue");
    show([&](tt::Object& root) {
        root.add<tt::Image>(tt::Color{250, 240, 230, 255});
        tt::Object& panel = root.add_child("panel");
        panel.rect = tt::RectTransform::sized(300, 200);
        panel.add<tt::Image>(tt::Color{30, 160, 220, 255}).corner_radius = 40;
        tt::Object& photo = root.add_child("photo");
        photo.rect = tt::RectTransform::sized(128, 128);
        photo.transform.position = {0, 400, 0};
        photo.add<tt::Image>().picture = picture;
        root.add_child("label").add<tt::Text>("120", 48.0f);
    });
    tt::Renderer renderer(sdl.get(), content_dir / "fonts" / "game.ttf");
    renderer.draw(engine);
    // The flat, square-cornered background needs no texture.
    EXPECT_EQ(renderer.textures(), 3u) << "a label, a panel look and a picture";
    // A copy is needed because the next draw writes over the same surface. It takes whole rows by
    // pitch, so the comparison covers the entire frame byte for byte.
    const std::vector<std::byte> first(
        static_cast<const std::byte*>(surface->pixels),
        static_cast<const std::byte*>(surface->pixels) + surface->pitch * surface->h);

    renderer.release_textures();
    EXPECT_EQ(renderer.textures(), 0u);
    renderer.draw(engine);
    const std::vector<std::byte> again(
        static_cast<const std::byte*>(surface->pixels),
        static_cast<const std::byte*>(surface->pixels) + surface->pitch * surface->h);
    EXPECT_TRUE(first == again) << "the frame drawn from fresh textures differs";
}

TEST_F(RendererTest, APressedControlDrawsItsFaceDarkerFromTheSameLookAndCalls) {
    tt::Object* play = nullptr;
    show([&](tt::Object& root) {
        root.add<tt::Image>(tt::Color{40, 60, 110, 255});
        play = &root.add_child("play");
        play->rect = tt::RectTransform::sized(600, 200);
        tt::Image& face = play->add<tt::Image>(tt::Color{255, 200, 60, 255});
        face.corner_radius = 60;
        face.outline = {200, 120, 20, 255};
        face.outline_width = 5;
        play->add<tt::Button>().on_press = [] {};
    });
    tt::Renderer renderer(sdl.get(), content_dir / "fonts" / "game.ttf");
    renderer.draw(engine);
    // Taken before the press, as the pressed face must cost exactly as much as the released one.
    const std::size_t calls = renderer.draw_calls();
    const std::size_t builds = renderer.panel_builds();
    const SDL_Color up = screenshot_pixel({540, 960});

    engine.pointer_down({540, 960});
    // No engine.frame() runs between the press and this draw, so the darker face cannot depend on
    // one.
    renderer.draw(engine);
    EXPECT_EQ(renderer.draw_calls(), calls);
    EXPECT_EQ(renderer.panel_builds(), builds) << "the pressed face tints the cached look";
    const SDL_Color down = screenshot_pixel({540, 960});
    // The three channels together must fall by more than 60, well beyond a rounding difference.
    EXPECT_LT(down.r + down.g + down.b + 60, up.r + up.g + up.b) << "the face is darker";

    engine.pointer_up({540, 960});
    const SDL_Color released = screenshot_pixel({540, 960});
    EXPECT_EQ(released.r, up.r);
    EXPECT_EQ(released.g, up.g);
    EXPECT_EQ(released.b, up.b);
}

struct PanelCase {
    const char* name;
    float rotation;  // degrees
    bool picture;    // a white picture tinted, instead of a plain panel
    tt::Color gradient_bottom;
    tt::Color expected;  // at the centre
};

// Takes the engine and the screenshot helpers from RendererTest and adds one PanelCase for each
// run.
class ScreenshotPanel : public RendererTest, public testing::WithParamInterface<PanelCase> {};

// Upright and turned shapes take different paths (fills, copies, triangles); all of them
// must land where the object's world matrix puts it, in its colour.
TEST_P(ScreenshotPanel, ShowsItsColourAtItsCentre) {
    const PanelCase& c = GetParam();
    show([&](tt::Object& root) {
        root.add<tt::Image>(tt::Color{0, 0, 0, 255});
        tt::Object& holder = root.add_child("holder");
        holder.transform.position = {200, -400, 0};
        // The scale halves the 600 x 400 child to 300 x 200 on the canvas, and the position puts
        // its centre at (740, 560). Turning it about that centre leaves the centre where it is, so
        // upright and turned cases are read at the same point.
        holder.transform.scale = {0.5f, 0.5f, 1.0f};
        tt::Object& panel = holder.add_child("panel");
        panel.rect = tt::RectTransform::sized(600, 400);
        panel.transform.rotation = c.rotation;
        tt::Image& image = panel.add<tt::Image>(tt::Color{30, 160, 220, 255});
        image.corner_radius = 40;
        image.gradient_bottom = c.gradient_bottom;
        if (c.picture) {
            // White times the image's colour is that colour, so a tinted picture must look the
            // same as a plain panel.
            image.picture = tt::Picture::solid(8, 8, 0xffffffffu, "white");
        }
    });
    const SDL_Color centre = screenshot_pixel({740, 560});
    // The largest difference of the three channels, so one wrong channel is enough to fail.
    const int off = std::max({std::abs(centre.r - c.expected.r), std::abs(centre.g - c.expected.g),
                              std::abs(centre.b - c.expected.b)});
    EXPECT_LE(off, 4) << "got " << int{centre.r} << "," << int{centre.g} << "," << int{centre.b};
}

constexpr tt::Color teal{30, 160, 220, 255};
constexpr tt::Color none{0, 0, 0, 0};
constexpr tt::Color orange{230, 60, 30, 255};
// The mean of teal and orange, which a vertical gradient shows at mid height: (30 + 230) / 2 =
// 130, (160 + 60) / 2 = 110, (220 + 30) / 2 = 125.
constexpr tt::Color halfway{130, 110, 125, 255};

INSTANTIATE_TEST_SUITE_P(Paths, ScreenshotPanel,
                         testing::Values(PanelCase{"flat", 0, false, none, teal},
                                         PanelCase{"flat_turned", 30, false, none, teal},
                                         PanelCase{"gradient", 0, false, orange, halfway},
                                         PanelCase{"gradient_turned", 30, false, orange, halfway},
                                         PanelCase{"tinted_picture", 0, true, none, teal},
                                         PanelCase{"tinted_picture_turned", 30, true, none, teal}),
                         [](const auto& test) { return std::string{test.param.name}; });

TEST_F(RendererTest, DrawsCyrillicLetters) {
    show([&](tt::Object& root) {
        tt::Object& holder = root.add_child("title");
        holder.rect = tt::RectTransform::sized(400, 160);
        holder.add<tt::Text>("ЛУ", 120.0f);
    });
    // Called to fill shot; the colour it returns is not needed.
    screenshot_pixel({540, 960});
    int lit = 0;
    // In output pixels this is the whole 400 x 160 box, 200 x 80 pixels around the centre. The
    // scene has no image in it, so bright pixels come from the letters, and 400 of the 16,000 must
    // be lit.
    for (int y = (960 - 80) / 2; y < (960 + 80) / 2; ++y) {
        for (int x = (540 - 200) / 2; x < (540 + 200) / 2; ++x) {
            lit += pixel(x, y).r > 200 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 400) << "the two letters should cover a good part of their box";
}

TEST_F(RendererTest, MissingFontIsReportedNotFatal) {
    show([&](tt::Object& root) { root.add_child("label").add<tt::Text>("hello"); });
    tt::Renderer renderer(sdl.get(), dir.path() / "no-such-font.ttf");
    EXPECT_NE(renderer.font_error().find("no-such-font.ttf"), std::string::npos)
        << renderer.font_error();
    // Drawing must survive a label without a font and simply build no text.
    renderer.draw(engine);
    EXPECT_EQ(renderer.text_builds(), 0u);

    // This engine's content folder holds no font at all. The screenshot has to fail with a reason
    // and leave no file behind, rather than save a picture without its text.
    tt::Engine bare({.content_dir = dir.path(), .quiet_log = true});
    std::string why;
    EXPECT_FALSE(tt::save_screenshot(bare, dir.path() / "shot.png", 540, &why));
    EXPECT_NE(why.find("font"), std::string::npos) << why;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

}  // namespace
