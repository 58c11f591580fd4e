#pragma once
// The window's rasterizer: a frame's draws are recorded as they come and drawn when the frame
// ends, only over the parts of the picture that changed since the last frame. A draw that is
// the same as one of the last frame's (same texture, vertices, indices and clip) in the same
// order changes nothing; the pixels any other draw touches, in this frame or the last, are
// redrawn with every draw over them, but for the draws an opaque one hides there (the home
// screen under a popup's panel). A frame with no change draws nothing. What the first draws of
// a frame make, up to where the large changes begin (home and its veil under the wheel's turning
// disc or under a popup fading in), is kept as a picture of its own: redrawn only where those
// draws change (a countdown ticking on home under the veil) and copied where the frame is redrawn.
// Those parts are drawn in bands of rows spread over a few worker threads (a small change on the
// calling thread alone), and large scaled pictures drawn no
// larger than they are (a background shrunk to a phone's screen) keep their resampled pixels
// from frame to frame; one drawn larger is sampled afresh wherever it is redrawn, and keeps its
// samples only for as long as most of it is redrawn frame after frame (a popup's panel fading
// in, a picture over a veil that fades).
//
// Textures drawn must live until the frame ends (the texture and font libraries keep theirs).

#include "engine/render/Rasterizer.h"
#include "engine/render/RenderBackend.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace Engine {

class CompositingRenderer final : public RenderBackend {
public:
    // `threads` draw the bands (the calling thread is one of them).
    explicit CompositingRenderer(int threads = DefaultThreads());
    ~CompositingRenderer() override;
    CompositingRenderer(const CompositingRenderer&) = delete;
    CompositingRenderer& operator=(const CompositingRenderer&) = delete;

    // Up to eight threads, leaving a core of the machine for the rest of the game.
    static int DefaultThreads();

    // Off, every frame is drawn whole, each draw over all of its pixels (what the changed
    // parts, drawn without what opaque draws hide, must add up to).
    bool trackDamage = true;

    std::string_view Name() const override { return "software"; }
    void BeginFrame(int width, int height) override;
    void Clear(Color color) override;
    void DrawTriangles(const Texture* texture, std::span<const RenderVertex> vertices,
                       std::span<const uint32_t> indices, const std::optional<ScreenRect>& clip) override;
    void EndFrame() override;
    // The last frame (none while frames are drawn into a sink).
    PixelBuffer ReadPixels() override { return frame_; }
    const PixelBuffer& Frame() const { return frame_; }
    // Takes a frame's changed pixels as they are drawn, in place of the renderer's own picture (a
    // window's surface, which holds the last frame itself): `band` holds some of the frame's rows
    // and `part`, inside them, is a rectangle of the frame that changed; the sink reads no other
    // pixel of it. Called on the drawing threads, for parts that never overlap.
    using Sink = std::function<void(const Raster::Target& band, const Raster::Bounds& part)>;
    // From the next frame on, frames are drawn for `sink` (none: into the renderer's own picture
    // again), that frame whole. The renderer keeps no picture of its own while a sink takes them.
    void DrawInto(Sink sink);
    // The next frame is drawn whole (what held the last one lost it).
    void RedrawWhole() { previousValid_ = false; }
    // The rectangles the last frame redrew (none when nothing changed).
    const std::vector<Raster::Bounds>& Damage() const { return damage_; }
    bool LastFrameDamage(std::vector<ScreenRect>& rects) const override;
    // Samples the picture on a worker thread wherever a picture of its size is drawn scaled
    // and kept (a background it is to replace); the frame that first draws it there takes
    // the samples (waiting for them if they are still being made) instead of sampling it
    // itself. At most kPreparedKept are kept until drawn; a newer one lets the oldest go.
    void Prepare(const TexturePtr& texture) override;
    static constexpr size_t kPreparedKept = 2;
    // Frames samples made ahead are kept for while no frame draws them (as long as the texture
    // library keeps a large picture no frame asks for).
    static constexpr uint64_t kPreparedFrames = 600;
    // Samples made ahead that no frame has taken yet.
    size_t PreparedCount() const { return prepared_.size(); }
    // The bytes of the samples kept from frame to frame.
    size_t KeptBytes() const;
    // How many of the last frame's first draws the kept picture under the rest holds (0: none).
    size_t KeptUnder() const { return underCount_; }

private:
    struct Command {
        const Texture* texture = nullptr;
        uint64_t textureId = 0;
        uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        Raster::Bounds clip;    // pixels the draw may touch: its clip inside the frame
        Raster::Bounds bounds;  // and around its vertices
        Raster::Bounds opaque;  // what it covers whatever is below (Raster::OpaqueBounds)
        uint64_t hash = 0;
        Raster::Resample* resample = nullptr;
        bool clear = false;
        bool hidden = false;  // a later draw of its frame covers all of it opaquely
        Color color;  // a clear's colour
    };
    struct Recording {
        std::vector<Command> commands;
        std::vector<RenderVertex> vertices;
        std::vector<uint32_t> indices;
        int width = 0, height = 0;
    };
    struct KeptResample {
        Raster::Resample resample;
        uint64_t lastFrame = 0;
        // What a picture that takes this one's place would be drawn as: the same rectangle
        // and uvs (the key without the texture), over a texture of the same size.
        uint64_t geometry = 0;
        Raster::ScaledRect rect;  // where it was drawn last
        bool movable = false;     // sampled whole, its samples moving with it
        uint64_t textureId = 0;
        int textureWidth = 0, textureHeight = 0;
        // Drawn larger than it is: its samples are kept only while most of it is redrawn frame
        // after frame (`largeRedraw`, the last frame that did), and none are made ahead for a
        // picture to take its place.
        bool larger = false;
        uint64_t largeRedraw = 0;
    };
    struct Prepared;
    // Samples made ahead for this key, taken out of prepared_ (none when there are none).
    std::optional<Raster::Resample> TakePrepared(uint64_t key);

    bool Same(const Command& a, const Recording& ra, const Command& b, const Recording& rb) const;
    void MarkHidden();
    void FindDamage();
    void AttachResamples();
    // How many of the draw's pixels this frame redraws (in the kept picture, for one it holds).
    long long RedrawnArea(const Command& c) const;
    void DrawBand(const Raster::Bounds& band);
    // Draws the frame's draws before `end` over `part` of `to`, from the kept picture under them
    // where `under` is given.
    void DrawPart(const Raster::Target& to, const Raster::Bounds& part, const std::vector<const Command*>& here, size_t end,
                  const Raster::Target* under);
    void RunBands(const std::vector<Raster::Bounds>& bands);
    void WorkerLoop();
    size_t Index(const Command* c) const { return static_cast<size_t>(c - current_.commands.data()); }
    void DropUnder();

    PixelBuffer frame_;
    Sink sink_;
    Recording current_, previous_;
    bool previousValid_ = false;
    std::vector<Raster::Bounds> damage_;
    std::unordered_map<uint64_t, KeptResample> resamples_;
    std::vector<std::shared_ptr<Prepared>> prepared_;  // oldest first
    uint64_t frameNumber_ = 0;
    // The kept picture: what the frame's first `underCount_` draws make of the whole frame (none
    // while underCount_ is 0). Each frame it is redrawn where those draws changed
    // (`underDamage_`), or whole (`underBuild_`) when the frame's draws are cut elsewhere from
    // now on; the draws after it are drawn over a copy of it. Where to cut is chosen anew each
    // frame and taken when two frames in a row chose the same (`lastChoice_`) and it saves a good
    // deal more than the cut kept, or once what better cuts would have saved since the kept one
    // was last the best (`missed_`, in pixels of layers) is what making it costs.
    // Its pixels are left unset when it is made: the frame that takes it writes every one of
    // them, on the band threads (setting 12 MB first on the main thread held up the first frame
    // of a popup over a tablet's screen by 10 ms).
    std::unique_ptr<uint8_t[]> under_;
    int underWidth_ = 0, underHeight_ = 0;
    size_t underCount_ = 0, lastChoice_ = 0;
    double missed_ = 0;
    std::vector<Raster::Bounds> underDamage_;
    bool underBuild_ = false;

    // The band workers: each takes the next band until none is left.
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const std::vector<Raster::Bounds>* bands_ = nullptr;
    size_t nextBand_ = 0, bandsDone_ = 0;
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

}  // namespace Engine
