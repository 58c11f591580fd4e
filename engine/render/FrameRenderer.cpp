#include "engine/render/FrameRenderer.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameChanges.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SpritePreload.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/Camera.h"
#include "engine/world2d/Renderer.h"
#include "engine/world2d/SortingLayer.h"
#include "engine/world2d/SpriteMetrics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace Engine {

// Held by the world's Render hook: the renderer reaches the hook through it while the world
// lives, and the world's end drops it.
struct FrameRenderer::HookLink {
    FrameRenderer* owner = nullptr;
    World* world = nullptr;
    World::HookId id = 0;
};

namespace {

std::optional<ScreenRect> ToScreenClip(const std::optional<Rect>& clip, int frameHeight) {
    if (!clip) return std::nullopt;
    return ScreenRect{clip->x, static_cast<float>(frameHeight) - clip->yMax(), clip->width, clip->height};
}

// How far past its box a glyph's ink may reach, as a share of the box's width.
constexpr float kGlyphOverhang = 1.2f;
// A rich-text sprite (<sprite name=coin>) draws the picture of that name in this folder.
constexpr const char* kInlineSpriteFolder = "TextSprites/";

Vector2 Normalised(Vector2 v) {
    float len = v.Length();
    return len > 1e-6f ? v / len : Vector2{0, 0};
}

// Whether the triangles may colour a pixel of the frame. One wholly transparent, shrunk to
// nothing (a button waiting at scale 0 to pop in), or outside the frame or its clip shows
// nothing, so its picture is not read for it.
bool MayShow(const std::vector<RenderVertex>& v, std::span<const uint32_t> indices, int width, int height,
             const std::optional<ScreenRect>& clip) {
    bool visible = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        const Vector2 p = v[i].position;
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return true;
        visible = visible || v[i].color.a > 0;
        x0 = i == 0 ? p.x : std::min(x0, p.x), x1 = i == 0 ? p.x : std::max(x1, p.x);
        y0 = i == 0 ? p.y : std::min(y0, p.y), y1 = i == 0 ? p.y : std::max(y1, p.y);
    }
    if (!visible || x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(width) || y0 >= static_cast<float>(height)) return false;
    if (clip && (x1 <= clip->x || y1 <= clip->y || x0 >= clip->xMax() || y0 >= clip->yMax() || clip->Empty())) return false;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= v.size() || indices[i + 1] >= v.size() || indices[i + 2] >= v.size()) return true;
        const Vector2 a = v[indices[i]].position, b = v[indices[i + 1]].position, c = v[indices[i + 2]].position;
        if (std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) > 1e-6f) return true;
    }
    return false;
}

// The pixels the whole picture spans as a draw of one quad shows it (an upright or turned
// picture, whole or in part): the lengths on the screen of its texture's two sides. None for
// other meshes (sliced, tiled, filled), whose parts are shown at different scales.
std::optional<Vector2> ShownSize(const std::vector<RenderVertex>& v, const std::vector<uint32_t>& indices) {
    if (v.size() != 4 || indices.size() != 6 || indices[0] >= 4 || indices[1] >= 4 || indices[2] >= 4) return std::nullopt;
    const RenderVertex &a = v[indices[0]], &b = v[indices[1]], &c = v[indices[2]];
    const Vector2 e1 = b.position - a.position, e2 = c.position - a.position;
    const Vector2 f1 = b.uv - a.uv, f2 = c.uv - a.uv;
    const float det = f1.x * f2.y - f2.x * f1.y;
    if (!(std::fabs(det) > 1e-9f)) return std::nullopt;
    // The screen's change along u and along v: e = du * alongU + dv * alongV for both edges.
    const Vector2 alongU = (e1 * f2.y - e2 * f1.y) / det, alongV = (e2 * f1.x - e1 * f2.x) / det;
    return Vector2{alongU.Length(), alongV.Length()};
}

}  // namespace

FrameRenderer::FrameRenderer(RenderBackend& backend, std::shared_ptr<FontLibrary> fonts)
    : backend_(backend), fonts_(std::move(fonts)) {
    Image::SetSpriteSizeSource([](const std::string& sprite) { return SpriteMetrics::PixelSize(sprite); });
    // A renderer that draws no frames (a headless run between the frames it saves) reads
    // nothing ahead. A picture read already is sampled ahead where the backend keeps samples
    // (asked again just before it shows).
    SpritePreload::AddHandler(this, [this](std::string_view sprite, bool hold) {
        if (!enabled) return;
        const bool read = textures_.Holds(sprite);
        textures_.Preload(sprite, hold);
        if (read && !hold) backend_.Prepare(textures_.Get(sprite));
    });
    SpritePreload::AddAheadHandler(this, [this](const std::vector<std::string>& sprites) {
        if (enabled) textures_.ReadAhead(sprites);
    });
    if (World::HasCurrent()) {
        World& world = World::Current();
        auto link = std::make_shared<HookLink>();
        link->owner = this;
        link->world = &world;
        link->id = world.AddFrameHook(FramePhase::Render, [link] {
            if (link->owner && link->owner->enabled) link->owner->RenderFrame();
        });
        link_ = link;
    }
}

FrameRenderer::~FrameRenderer() {
    SpritePreload::RemoveHandler(this);
    if (auto link = link_.lock()) {
        link->owner = nullptr;
        link->world->RemoveFrameHook(link->id);
    }
}

Vector2 FrameRenderer::ToScreen(Vector3 world) const { return {world.x, static_cast<float>(frameHeight_) - world.y}; }

void FrameRenderer::RenderFrame() {
    stats_ = {};
    const double drawStart = FrameStatistics::Now();
    const int width = Screen::Width(), height = Screen::Height();
    frameHeight_ = height;
    // Before the frame records any draw: a picture let go is in no draw of the backend's.
    textures_.SetScreenSize(width, height);
    textures_.NextFrame();
    // A picture read ahead is sampled ahead too where the backend keeps samples.
    for (const TexturePtr& landed : textures_.Landed()) backend_.Prepare(landed);
    backend_.BeginFrame(width, height);
    Camera* camera = Camera::main();
    backend_.Clear(camera ? camera->backgroundColor : clearColor);

    // The camera pass: world renderers and camera canvases, merged by sorting key.
    std::vector<CanvasBatch> batches = Canvas::CollectInDrawOrder();
    std::vector<const CanvasBatch*> cameraCanvases, overlays;
    for (const CanvasBatch& b : batches) {
        if (b.canvas->EffectiveRenderMode() == RenderMode::ScreenSpaceCamera && camera) cameraCanvases.push_back(&b);
        else overlays.push_back(&b);
    }
    std::vector<Renderer*> renderers;
    if (camera) renderers = Renderer::CollectInDrawOrder();
    auto canvasKey = [](const CanvasBatch* b) {
        return SortingKey{SortingLayer::GetLayerValueFromName(b->canvas->sortingLayerName), b->canvas->sortingOrder};
    };
    // The frame's draws in order, built first: the pictures they show that the library has
    // not read yet (a screen's first frame) are read side by side before any is drawn.
    drawCount_ = 0;
    size_t ci = 0;
    auto addBatch = [&](const CanvasBatch& b) {
        for (const Graphic* g : b.graphics) AddGraphic(*g);
    };
    for (Renderer* r : renderers) {
        SortingKey key = r->GetSortingKey();
        while (ci < cameraCanvases.size() && canvasKey(cameraCanvases[ci]) < key) addBatch(*cameraCanvases[ci++]);
        try {
            mesh_.Clear();
            r->BuildMesh(mesh_);
            AddMesh(mesh_, std::nullopt, camera);
            ++stats_.worldRenderers;
        } catch (const std::exception& e) {
            Log::ErrorF("Drawing '{}' failed: {}", r->Name(), e.what());
        }
    }
    while (ci < cameraCanvases.size()) addBatch(*cameraCanvases[ci++]);
    for (const CanvasBatch* b : overlays) addBatch(*b);
    const std::span<const Draw> draws(draws_.data(), drawCount_);
    std::vector<std::string> unread;
    for (const Draw& d : draws)
        if (!d.text && !d.sprite.empty() && !textures_.Holds(d.sprite)) unread.push_back(d.sprite);
    textures_.DecodeAll(unread);
    for (const Draw& d : draws) {
        if (d.text) {
            try {
                DrawText(*d.text, d.clip);
                ++stats_.graphics;
            } catch (const std::exception& e) {
                Log::ErrorF("Drawing '{}' failed: {}", d.text->Name(), e.what());
            }
            continue;
        }
        Submit(d);
    }
    const double presentStart = FrameStatistics::Now();
    backend_.EndFrame();
    TellChanges(height);
    const double end = FrameStatistics::Now();
    const double present = backend_.LastPresentSeconds() >= 0 ? backend_.LastPresentSeconds() : end - presentStart;
    timing_ = {0, end - drawStart - present, present};
}

void FrameRenderer::RedrawWithPicturesMade() {
    if (!textures_.Rasterizing()) return;
    textures_.WaitRasterized();
    RenderFrame();
}

void FrameRenderer::TellChanges(int height) {
    if (!World::HasCurrent()) return;
    FrameChanges& changes = FrameChanges::Current();
    std::vector<ScreenRect> damage;
    if (!backend_.LastFrameDamage(damage)) {
        changes.DrewEverywhere();
        return;
    }
    std::vector<Rect> changed;
    changed.reserve(damage.size());
    for (const ScreenRect& r : damage) changed.emplace_back(r.x, static_cast<float>(height) - r.yMax(), r.width, r.height);
    changes.Drew(std::move(changed));
}

void FrameRenderer::AddGraphic(const Graphic& graphic) {
    // Wholly transparent, or flattened to a line by a scale of zero somewhere above (a button
    // waiting to pop in, a side button faded out): nothing of it would show.
    if (!(graphic.MaxDrawnAlpha() > 0)) return;
    if (const Transform* t = graphic.transform()) {
        const Vector3 scale = t->LossyScale();
        if (scale.x == 0 || scale.y == 0) return;
    }
    std::optional<ScreenRect> clip = ToScreenClip(graphic.ClipRect(), frameHeight_);
    if (clip && clip->Empty()) return;
    try {
        if (const auto* text = ComponentCast<Text>(&graphic)) {
            Draw& d = NextDraw();
            d.text = text;
            d.clip = clip;
            ++drawCount_;
            return;
        }
        mesh_.Clear();
        graphic.PopulateMesh(mesh_);
        AddMesh(mesh_, clip, nullptr);
        ++stats_.graphics;
    } catch (const std::exception& e) {
        Log::ErrorF("Drawing '{}' failed: {}", graphic.Name(), e.what());
    }
}

FrameRenderer::Draw& FrameRenderer::NextDraw() {
    if (drawCount_ == draws_.size()) draws_.emplace_back();
    Draw& d = draws_[drawCount_];
    d.text = nullptr;
    d.vertices.clear();
    d.indices.clear();
    d.sprite.clear();
    d.clip.reset();
    return d;
}

void FrameRenderer::AddMesh(const UIMesh& mesh, const std::optional<ScreenRect>& clip, const Camera* camera) {
    if (FillDraw(mesh, clip, camera, NextDraw())) ++drawCount_;
}

bool FrameRenderer::FillDraw(const UIMesh& mesh, const std::optional<ScreenRect>& clip, const Camera* camera,
                             Draw& d) const {
    if (mesh.Empty()) return false;
    d.vertices.reserve(mesh.vertices.size());
    // Meshes count v upwards; textures count rows down.
    for (const UIVertex& u : mesh.vertices)
        d.vertices.push_back({ToScreen(camera ? camera->WorldToScreenPoint(u.position) : u.position), u.color,
                              {u.uv.x, 1 - u.uv.y}});
    if (!MayShow(d.vertices, mesh.indices, backend_.FrameWidth(), backend_.FrameHeight(), clip)) return false;
    d.indices.assign(mesh.indices.begin(), mesh.indices.end());
    d.sprite = mesh.sprite;
    d.clip = clip;
    return true;
}

void FrameRenderer::Submit(const Draw& d) {
    TexturePtr texture;
    if (!d.sprite.empty()) {
        const std::optional<Vector2> shown = ShownSize(d.vertices, d.indices);
        texture = shown ? textures_.Get(d.sprite, *shown) : textures_.Get(d.sprite);
    }
    backend_.DrawTriangles(texture.get(), d.vertices, d.indices, d.clip);
}

void FrameRenderer::DrawText(const Text& text, const std::optional<ScreenRect>& clip) {
    text.GetGlyphs(glyphs_);
    const std::vector<TextGlyph>& glyphs = glyphs_;
    if (glyphs.empty()) return;
    // Only the layout's own metrics are read here: the world corners GetCharacterInfo would
    // bring up to date for every character are not needed.
    const std::vector<CharacterInfo>& chars = text.GetTextInfo().characters;
    for (const TextGlyph& g : glyphs) {
        const Vector2 bl = g.corners[0].XY(), tl = g.corners[1].XY(), br = g.corners[3].XY();
        const Vector2 across = br - bl, up = tl - bl;
        const float boxWidth = across.Length(), boxHeight = up.Length();
        if (boxHeight <= 0 || g.color.a <= 0) continue;
        if (g.IsSprite()) {
            if (g.spriteName.empty()) continue;
            UIMesh m;
            m.sprite = kInlineSpriteFolder + g.spriteName;
            m.AddQuad(g.corners, UIMesh::kFullUVs, g.color);
            Draw sprite;
            if (FillDraw(m, clip, nullptr, sprite)) Submit(sprite);
            continue;
        }
        if (!fonts_) return;
        // The box spans the layout's descent to ascent; the baseline lies where the layout
        // put it, which is all the drawing needs from the metrics it used.
        float baseline = 0.2f;
        float localHeight = 0;
        if (g.characterIndex >= 0 && static_cast<size_t>(g.characterIndex) < chars.size()) {
            const CharacterInfo& c = chars[static_cast<size_t>(g.characterIndex)];
            localHeight = c.topRight.y - c.bottomLeft.y;
            if (localHeight > 0) baseline = (c.baseline - c.bottomLeft.y) / localHeight;
        }
        if (localHeight <= 0) localHeight = g.pointSize;
        const float emWorld = g.pointSize * boxHeight / localHeight;
        const Glyph& glyph = fonts_->GetGlyph(g.codePoint, emWorld, g.bold, g.italic);
        if (!glyph.provided) ++stats_.missingGlyphs;
        if (!glyph.texture || glyph.pixelSize <= 0) continue;
        // Glyph pixels to world units. A glyph sits where its font puts it in its advance,
        // centred in the box. Ink may reach a little past the box (letters keep some room on
        // either side); a glyph wider still shrinks to fit, keeping its proportions.
        float k = emWorld / static_cast<float>(glyph.pixelSize);
        const float room = boxWidth * kGlyphOverhang;
        float left = 0;
        if (boxWidth > 0 && glyph.inkWidth * k > room) {
            k = room / glyph.inkWidth;
            left = (boxWidth - room) / 2;
        } else {
            left = (boxWidth - glyph.advance * k) / 2 + glyph.inkLeft * k;
            float spare = (room - boxWidth) / 2;
            left = std::clamp(left, -spare, std::max(-spare, boxWidth + spare - glyph.inkWidth * k));
        }
        const float right = left + glyph.inkWidth * k;
        const float top = baseline * boxHeight + glyph.inkTop * k, bottom = top - glyph.inkHeight * k;
        const Vector2 ex = Normalised(across), ey = Normalised(up);
        auto at = [&](float x, float y) { return ToScreen(Vector3(bl + ex * x + ey * y)); };
        const std::array<Vector2, 4> uvs{Vector2{0, 1}, Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}};
        // Upright text whose glyph, rendered at the size asked, is within half a pixel of its
        // drawn size: drawn as rendered, on whole pixels, as text renderers place glyphs, so its
        // ink stays sharp and the backend copies it without filtering.
        const float texWidth = static_cast<float>(glyph.texture->width());
        const float texHeight = static_cast<float>(glyph.texture->height());
        const bool upright = std::fabs(ex.x - 1) < 1e-4f && std::fabs(ey.y - 1) < 1e-4f;
        if (upright && std::fabs(k - 1) * std::max(texWidth, texHeight) < 0.5f) {
            const Vector2 corner = at(left, top);
            const float x = std::round(corner.x), y = std::round(corner.y);
            backend_.DrawQuad({Vector2{x, y + texHeight}, Vector2{x, y}, Vector2{x + texWidth, y},
                               Vector2{x + texWidth, y + texHeight}},
                              uvs, g.color, glyph.texture.get(), clip);
        } else {
            backend_.DrawQuad({at(left, bottom), at(left, top), at(right, top), at(right, bottom)}, uvs, g.color,
                              glyph.texture.get(), clip);
        }
        ++stats_.glyphs;
    }
}

}  // namespace Engine
