#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;

namespace tt {

class Engine;

// Draws the active object trees (current scene, then the objects kept across scenes) onto an
// SDL renderer whose logical size is the canvas: depth first, a parent before its children,
// siblings in order, inactive subtrees skipped; an object's sparks over its subtree. Texts are
// rasterised in their colour at the output's pixel size, once per label, and kept until their
// text, size or settled colour changes (see LabelCache); panels are drawn from a texture per
// look, and pictures are uploaded once per picture, so a frame is a few hundred drawing calls.
class Renderer {
public:
    Renderer(SDL_Renderer* sdl, std::filesystem::path font_file);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears and draws one frame; the caller presents it.
    void draw(Engine& engine);

    // Number of text textures built so far (each label's first draw and each change).
    std::size_t text_builds() const;
    // Number of panel textures built so far (each new size or style of a panel).
    std::size_t panel_builds() const;
    // SDL drawing calls of the last frame drawn.
    std::size_t draw_calls() const;
    // Textures held for labels, panels and pictures.
    std::size_t textures() const;
    // Frees every texture held; the next frame makes what it draws afresh.
    void release_textures();
    // Why texts cannot be drawn (the font file is missing or broken); empty when all is well.
    const std::string& font_error() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Draws the current frame with the software renderer and writes it as a PNG of `width` pixels
// wide (the canvas's aspect kept). Works without a window or display.
bool save_screenshot(Engine& engine, const std::filesystem::path& file, int width = 540,
                     std::string* why = nullptr);

}  // namespace tt
