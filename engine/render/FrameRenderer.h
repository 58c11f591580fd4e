#pragma once
// Draws the scene each frame: the 2D world through the main camera (sprites, lines, trails,
// particles by sorting layer and order, with camera-mode canvases placed among them by their
// own layer and order), then every overlay canvas by sorting order, each one's graphics in
// hierarchy order. It honours active flags, canvas-group alpha and masks (clip rectangles),
// which the interface reports per graphic; images bring their own fill geometry; text is drawn
// glyph by glyph into the boxes its layout gave each character.
//
// It joins the world's Render phase when made and leaves it when destroyed (or when the world
// goes first). The frame is the screen's size (engine/ui/Screen.h) in pixels.

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameStatistics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/text/Text.h"

#include <memory>
#include <set>
#include <string>

namespace Engine {

class Graphic;
class Renderer;
class Text;

struct FrameStats {
    int graphics = 0;       // interface graphics drawn
    int worldRenderers = 0; // 2D world renderers drawn
    int glyphs = 0;         // text glyphs drawn
    int missingGlyphs = 0;  // characters no font has (drawn as the font's empty box)
};

class FrameRenderer {
public:
    // Without fonts, text is skipped (the font library logged why when it failed).
    FrameRenderer(RenderBackend& backend, std::shared_ptr<FontLibrary> fonts);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The colour behind everything when no camera gives one.
    Color clearColor{0.12f, 0.12f, 0.14f, 1};
    // While off, the Render phase draws nothing (a headless run draws only the frame it saves).
    bool enabled = true;

    // Draws the current world's scene now (the Render phase calls this every frame).
    void RenderFrame();
    bool SaveFrame(const std::string& path) { return backend_.SaveFrame(path); }
    // Draws the last frame again once the pictures it asked to be made larger are made (they
    // are made on workers while frames go on), so a frame saved as a picture shows them sharp.
    void RedrawWithPicturesMade();

    RenderBackend& Backend() { return backend_; }
    TextureLibrary& Textures() { return textures_; }
    FontLibrary* Fonts() { return fonts_.get(); }
    const FrameStats& LastFrameStats() const { return stats_; }
    // The last frame's draw and present times (its update is the caller's to measure).
    const FrameTiming& LastFrameTiming() const { return timing_; }

private:
    struct HookLink;
    // One draw of a frame: a text, or triangles in screen pixels with their sprite.
    struct Draw {
        const Text* text = nullptr;
        std::vector<RenderVertex> vertices;
        std::vector<uint32_t> indices;
        std::string sprite;
        std::optional<ScreenRect> clip;
    };
    void AddGraphic(const Graphic& graphic);
    // Tells the world's FrameChanges where the frame just drawn changed.
    void TellChanges(int height);
    // Adds the mesh's draw to the frame's, unless it shows nothing; a world mesh (with
    // `camera`) is seen through it.
    void AddMesh(const UIMesh& mesh, const std::optional<ScreenRect>& clip, const class Camera* camera);
    // Fills `d` with the mesh's draw; false when it shows nothing.
    bool FillDraw(const UIMesh& mesh, const std::optional<ScreenRect>& clip, const class Camera* camera, Draw& d) const;
    // The next slot of the frame's draws, emptied; it joins them when drawCount_ moves past it.
    Draw& NextDraw();
    void Submit(const Draw& draw);
    void DrawText(const Text& text, const std::optional<ScreenRect>& clip);
    Vector2 ToScreen(Vector3 world) const;

    RenderBackend& backend_;
    std::shared_ptr<FontLibrary> fonts_;
    TextureLibrary textures_;
    FrameStats stats_;
    FrameTiming timing_;
    std::weak_ptr<HookLink> link_;
    int frameHeight_ = 0;
    // The frame's draws (the first drawCount_) and a mesh to build each in: kept from frame to
    // frame, so a frame like the last allocates nothing for them.
    std::vector<Draw> draws_;
    size_t drawCount_ = 0;
    UIMesh mesh_;
    std::vector<TextGlyph> glyphs_;
    std::set<std::string> warnedSprites_;
};

}  // namespace Engine
