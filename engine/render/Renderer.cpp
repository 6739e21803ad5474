/*
 * Walks the current scene's tree and then the persistent one, turning each component into painter
 * calls in the object's own space plus its world matrix. draw_tree hands matrix, size and shade to
 * draw_components, which picks a draw function by the component's type; words from texts and input
 * fields both end in draw_label. Textures come from the caches in Impl, which outlive the frame
 * and are swept from time to time at its end. The logical size is set before the painter's frame
 * begins and before any label asks for the pixel scale.
 */
#include "engine/render/Renderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/Engine.hpp"
#include "engine/render/FontCache.hpp"
#include "engine/render/LabelCache.hpp"
#include "engine/render/Painter.hpp"
#include "engine/render/PictureCache.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ParticleEffect.hpp"
#include "engine/ui/ProgressBar.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/TextInput.hpp"

namespace tt {

namespace {
// Caches are swept for destroyed labels and dropped pictures this often (frames).
constexpr std::uint64_t sweep_interval = 120;

// How a label is laid into its rectangle.
struct LabelLook {
    // In canvas units; draw_label multiplies it by the pixel scale to get the size to rasterise.
    float font_size;
    Color color;
    Align align;
    bool wrap;
    bool shrink_to_fit;
    bool shadow;
};

// An object's own space has its origin in its middle: a size of 100 by 40 gives x from -50 to 50
// and y from -20 to 20.
RectF local_rect(Vec2 size) {
    return {-size.x / 2, -size.y / 2, size.x, size.y};
}

// The text field's own look: a light box, dark letters, a dimmer placeholder.
// A pressed control's face: a fifth darker.
constexpr Color pressed_shade{205, 205, 205, 255};

constexpr Color input_box{255, 255, 255, 240};
constexpr Color input_border{0, 0, 0, 70};
constexpr Color input_ink{40, 40, 52, 255};
constexpr Color input_placeholder{40, 40, 52, 110};
}  // namespace

struct Renderer::Impl {
    Impl(SDL_Renderer* renderer, std::filesystem::path font_file)
        : sdl(renderer),
          fonts(std::move(font_file)),
          labels(renderer, fonts),
          pictures(renderer),
          painter(renderer) {}

    void draw_tree(const Object& object, Color shade = {});
    void draw_components(const Object& object, const Affine& m, Vec2 size, Color shade);
    void draw_image(const Image& image, const Affine& m, Vec2 size, Color shade);
    void draw_bar(const ProgressBar& bar, const Affine& m, Vec2 size);
    void draw_input(const TextInput& input, const Affine& m, Vec2 size);
    void draw_particles(const ParticleEffect& effect, const Affine& m);
    // Draws a label in the rectangle; gives its width in canvas pixels (0 when nothing shows).
    float draw_label(const void* key, const Object& owner, std::string_view text,
                     const LabelLook& look, const Affine& m, RectF rect);

    SDL_Renderer* sdl;
    // Must stay declared before `labels`, whose constructor is given it: members are built in the
    // order of declaration, whatever the initialiser list says.
    FontCache fonts;
    LabelCache labels;
    PictureCache pictures;
    Painter painter;
    std::uint64_t frames = 0;
    // Set once the font error is logged, so that it is not logged again every frame.
    bool font_error_told = false;
    // The control drawn with its pressed face this frame: its panels and pictures, and those of
    // everything on it (a tile's face, a gift's parts), darker; its words stay as they are.
    const Object* pressed = nullptr;
};

// The shade is passed by value down the recursion, so a pressed object darkens itself and its
// descendants while its siblings keep the shade they were given.
void Renderer::Impl::draw_tree(const Object& object, Color shade) {
    if (!object.active_self()) {
        return;
    }
    if (&object == pressed) {
        shade = pressed_shade;
    }
    const Affine m = object.world_matrix();
    const Vec2 size = object.size();
    draw_components(object, m, size, shade);
    for (const auto& child : object.children()) {
        draw_tree(*child, shade);
    }
    // Sparks fly over the object's own subtree.
    for (const auto& component : object.components()) {
        const Component& c = *component;
        if (typeid(c) == typeid(ParticleEffect)) {
            draw_particles(static_cast<const ParticleEffect&>(c), m);
        }
    }
}

void Renderer::Impl::draw_components(const Object& object, const Affine& m, Vec2 size,
                                     Color shade) {
    for (const auto& component : object.components()) {
        const Component& c = *component;
        // typeid compares exact types: a class derived from Image or Text matches no branch and is
        // not drawn, so a new kind of component needs a branch of its own.
        const std::type_info& type = typeid(c);
        if (type == typeid(Image)) {
            draw_image(static_cast<const Image&>(c), m, size, shade);
        } else if (type == typeid(Text)) {
            const auto& text = static_cast<const Text&>(c);
            // The component's own address is the label's key, so it stays the same when the words
            // change.
            draw_label(&text, object, text.text,
                       {text.font_size, text.color, text.align, text.wrap, text.shrink_to_fit,
                        text.shadow},
                       m, local_rect(size));
        } else if (type == typeid(ProgressBar)) {
            draw_bar(static_cast<const ProgressBar&>(c), m, size);
        } else if (type == typeid(TextInput)) {
            draw_input(static_cast<const TextInput&>(c), m, size);
        }
    }
}

void Renderer::Impl::draw_image(const Image& image, const Affine& m, Vec2 size, Color shade) {
    // A picture takes the place of the panel: gradient, corner radius and outline count only
    // without one.
    if (image.picture) {
        const UploadedPicture uploaded = pictures.get(image.picture);
        if (uploaded.texture == nullptr || image.picture->width() <= 0 ||
            image.picture->height() <= 0) {
            return;
        }
        Vec2 fitted = size;
        if (image.preserve_aspect) {
            const auto pw = static_cast<float>(image.picture->width());
            const auto ph = static_cast<float>(image.picture->height());
            // The smaller ratio makes both sides fit. A 200 by 100 picture in a 100 by 100 object
            // has ratios 0.5 and 1, so it is drawn 100 by 50, centred.
            const float s = std::min(size.x / pw, size.y / ph);
            fitted = {pw * s, ph * s};
        }
        painter.picture(uploaded, m, local_rect(fitted), image.color.times(shade),
                        image.picture->opaque());
        return;
    }
    // A gradient bottom with zero alpha means no gradient: both ends then take the image's colour.
    const Color bottom = image.gradient_bottom.a > 0 ? image.gradient_bottom : image.color;
    painter.panel(
        m, local_rect(size),
        {image.color, bottom, image.corner_radius, image.outline, image.outline_width, shade});
}

void Renderer::Impl::draw_bar(const ProgressBar& bar, const Affine& m, Vec2 size) {
    const RectF whole = local_rect(size);
    painter.panel(m, whole, {bar.background, bar.background, bar.corner_radius});
    if (bar.value() > 0) {
        // The filled part grows from the left edge: a value of 0.25 on a bar 200 wide covers the
        // first 50.
        const RectF filled{whole.x, whole.y, whole.w * bar.value(), whole.h};
        painter.panel(m, filled, {bar.fill, bar.fill, bar.corner_radius});
    }
}

void Renderer::Impl::draw_input(const TextInput& input, const Affine& m, Vec2 size) {
    const RectF box = local_rect(size);
    // Corners, letters and padding all follow the field's height: a field 80 high gets corners of
    // 20, letters of 40 and a padding of 24 on each side.
    painter.panel(m, box, {input_box, input_box, size.y * 0.25f, input_border, 3.0f});
    const float font_size = size.y * 0.5f;
    const float padding = size.y * 0.3f;
    const RectF inside{box.x + padding, box.y, std::max(box.w - 2 * padding, 0.0f), box.h};
    const bool empty = input.text.empty();
    // The placeholder and the typed text share one key, as only one of them shows at a time.
    const float width = draw_label(
        &input, input.object(), empty ? input.placeholder : input.text,
        {font_size, empty ? input_placeholder : input_ink, Align::Left, false, true, false}, m,
        inside);
    if (input.focused) {
        // The width is the placeholder's while the field is empty, so the caret then goes to the
        // start instead. Shrinking already holds typed text to the box, except when the padding
        // leaves no width at all; the min covers that case.
        const float caret_x = inside.x + (empty ? 0.0f : std::min(width, inside.w));
        painter.quad(m, {caret_x + 2, -font_size * 0.6f, 4, font_size * 1.2f}, input_ink);
    }
}

void Renderer::Impl::draw_particles(const ParticleEffect& effect, const Affine& m) {
    for (const ParticleEffect::Particle& p : effect.particles()) {
        // Sparks fade evenly with age: at age 0.5 of a life of 2, 0.75 is left, and an alpha of
        // 200 becomes 150. A life of zero gives alpha 0 instead of a division by zero, and the
        // clamp keeps the result within a byte.
        const float left = p.life > 0 ? std::clamp(1.0f - p.age / p.life, 0.0f, 1.0f) : 0.0f;
        const auto alpha = static_cast<std::uint8_t>(std::lround(p.color.a * left));
        const float half = p.size / 2;
        painter.quad(m, {p.position.x - half, p.position.y - half, p.size, p.size},
                     p.color.with_alpha(alpha));
    }
}

float Renderer::Impl::draw_label(const void* key, const Object& owner, std::string_view text,
                                 const LabelLook& look, const Affine& m, RectF rect) {
    if (text.empty() || look.color.a == 0) {
        return 0.0f;
    }
    const float scale = painter.pixel_scale();
    // Letters are rasterised at the size they have on the output: a font size of 40 at a pixel
    // scale of 1.5 asks for 60 pixels.
    const int pixel_size = static_cast<int>(std::lround(look.font_size * scale));
    // Zero stands for no wrapping, so a wrapped label asks for at least 1, even in a box without
    // width.
    const int wrap_width = look.wrap ? std::max(static_cast<int>(rect.w * scale), 1) : 0;
    const LabelKey texture_key{text, pixel_size, wrap_width, look.align, look.color};
    const LabelTexture label = labels.get(key, false, owner, texture_key);
    if (label.texture == nullptr) {
        return 0.0f;
    }
    // The texture is measured in output pixels; dividing by the scale brings it back to the canvas
    // units of `rect`.
    float w = static_cast<float>(label.width) / scale;
    float h = static_cast<float>(label.height) / scale;
    // Shrinks the drawn rectangle, not the font, so the same texture serves: a label 300 by 40 in
    // a box 150 wide is drawn 150 by 20. A box without width leaves the label at full size.
    if (look.shrink_to_fit && w > rect.w && rect.w > 0) {
        h *= rect.w / w;
        w = rect.w;
    }
    float x = rect.x + (rect.w - w) / 2;
    if (look.align == Align::Left) {
        x = rect.x;
    } else if (look.align == Align::Right) {
        x = rect.x + rect.w - w;
    }
    // Centred in height even when taller than the box; it then sticks out equally above and below.
    const float y = rect.y + (rect.h - h) / 2;
    if (look.shadow) {
        // A font size of 50 gives an offset of 3; below about 33 the minimum of 2 holds.
        const float offset = std::max(look.font_size * 0.06f, 2.0f);
        LabelKey shadow_key = texture_key;
        // Half the letters' alpha, so the shadow fades along with them: 255 gives 127.
        shadow_key.color = {0, 0, 0, static_cast<std::uint8_t>(look.color.a / 2)};
        const LabelTexture shadow = labels.get(key, true, owner, shadow_key);
        if (shadow.texture != nullptr) {
            painter.texture(shadow.texture, m, {x + offset, y + offset, w, h}, shadow.tint);
        }
    }
    // Drawn after the shadow, so that the letters lie on top of it.
    painter.texture(label.texture, m, {x, y, w, h}, label.tint);
    return w;
}

Renderer::Renderer(SDL_Renderer* sdl, std::filesystem::path font_file)
    : impl_(std::make_unique<Impl>(sdl, std::move(font_file))) {}

// Defined here, where Impl is complete: the header only declares it, and unique_ptr cannot delete
// an incomplete type.
Renderer::~Renderer() = default;

void Renderer::draw(Engine& engine) {
    Impl& r = *impl_;
    const Vec2 canvas = engine.config().canvas;
    const int canvas_w = static_cast<int>(canvas.x), canvas_h = static_cast<int>(canvas.y);
    int logical_w = 0, logical_h = 0;
    SDL_RenderGetLogicalSize(r.sdl, &logical_w, &logical_h);
    if (logical_w != canvas_w || logical_h != canvas_h) {
        SDL_RenderSetLogicalSize(r.sdl, canvas_w, canvas_h);
    }
    if (!r.fonts.error().empty() && !r.font_error_told) {
        engine.log().error("renderer: " + r.fonts.error() + "; texts are not drawn");
        r.font_error_told = true;
    }
    SDL_SetRenderDrawBlendMode(r.sdl, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r.sdl, 0, 0, 0, 255);
    SDL_RenderClear(r.sdl);
    r.painter.begin_frame();
    r.pressed = engine.shown_pressed();
    engine.resources().set_output_scale(r.painter.pixel_scale());
    if (Scene* scene = engine.scene()) {
        r.draw_tree(scene->root());
    }
    r.draw_tree(engine.persistent().root());
    r.painter.end_frame();
    // One look-ahead picture's texture a frame, so that a new board's first frame finds it made.
    bool uploaded = false;
    engine.resources().for_each_decoded([&](const PictureRef& picture) {
        if (!uploaded && !r.pictures.has(picture)) {
            // Called for the upload alone. A picture that fails to upload gets an entry as well,
            // so has() finds it next frame and it does not hold up those after it.
            r.pictures.get(picture);
            uploaded = true;
        }
    });
    if (++r.frames % sweep_interval == 0) {
        r.labels.drop_dead();
        r.pictures.drop_dead();
    }
}

std::size_t Renderer::text_builds() const {
    return impl_->labels.builds();
}

std::size_t Renderer::panel_builds() const {
    return impl_->painter.panels().builds();
}

std::size_t Renderer::draw_calls() const {
    return impl_->painter.draw_calls();
}

std::size_t Renderer::textures() const {
    return impl_->labels.size() + impl_->painter.panels().size() + impl_->pictures.size();
}

// The fonts stay open, so drawing again does not start from the font file. The picture cache's
// upload count also runs on, so no serial comes back for a different upload.
void Renderer::release_textures() {
    impl_->labels.clear();
    impl_->painter.clear_textures();
    impl_->pictures.clear();
}

const std::string& Renderer::font_error() const {
    return impl_->fonts.error();
}

}  // namespace tt
