#pragma once
// Sprites by resource path ("UI/Button" finds assets/UI/Button.png or .svg), decoded with
// SDL2_image into RGBA pixels (no video device needed, so headless runs see the same
// pictures) and kept. A sprite that cannot be found or read is drawn as a neutral grey
// placeholder, with one warning per name. A large picture read from a file that nothing has
// asked for in a while (the season backgrounds a screen no longer shows) is let go, and read
// again when it is next asked for.
//
// A picture a coming screen will show (the next section's background) can be asked for ahead
// (Preload): it is decoded on a worker thread and joins the library in a frame after, so the
// frame that first draws it only draws. A Get that meets a preload still on its way waits for
// it, or decodes it itself when no worker has taken it up yet: a picture is decoded once.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class TextureLibrary {
public:
    TextureLibrary();
    ~TextureLibrary();
    TextureLibrary(const TextureLibrary&) = delete;
    TextureLibrary& operator=(const TextureLibrary&) = delete;

    // The sprite's texture, or the placeholder.
    TexturePtr Get(std::string_view sprite);
    // The sprite's texture for a draw in which the whole picture spans `shown` pixels: a
    // vector picture (SVG) shown more than kRedrawnAbove times the size it says is rasterized
    // again at the size it is shown (a section's picture behind a level, blown up six to nine
    // times), so its edges stay as sharp as the frame's. One shown less enlarged stays as it is
    // (home's sky over a tablet, 1.4 times: its edges are soft, not stepped, and drawing it
    // from a larger picture made home's frames three times as long). Up to kSizesKept such sizes are kept
    // per sprite (the level's background and the same picture on the level end's slider), each
    // used while the picture is shown at up to kSizeSlack times less than it and let go like a
    // large picture when unused; one made in place of another is kept for two more frames (the
    // renderer's last frames drew it). The texels span the same picture, so a draw's
    // coordinates hold for either. A picture is rasterized larger on a worker thread: until it
    // is made the frames draw the nearest size there is (the picture itself at first), so no
    // frame waits for one (a level's section, 175 ms at a tablet's size); one that keeps growing
    // (a shine blown up over the level end) is made with room to grow. A picture of one colour
    // is the same at any size.
    TexturePtr Get(std::string_view sprite, Vector2 shown);
    static constexpr float kRedrawnAbove = 2;
    static constexpr float kSizeSlack = 1.25f;
    static constexpr size_t kSizesKept = 2;
    // A picture rasterized larger again within this many frames of the last time is growing.
    static constexpr uint64_t kGrowingFrames = 30;
    // Whether a picture asked for larger is still being made or is made and no frame has taken
    // it yet, and waiting for all of them to be made (for a last frame saved as a picture).
    bool Rasterizing() const;
    void WaitRasterized() const;
    // On, a picture is made larger in the frame that first shows it so (the frame waits): for
    // runs whose frames must not depend on how soon a worker is done (two renderers' frames
    // compared one by one).
    bool rasterizeAtOnce = false;
    // Whether the sprite exists as a readable file (or was registered).
    bool Has(std::string_view sprite);
    // A sprite made in code (or a test picture) under a name.
    void Register(std::string sprite, PixelBuffer pixels);
    const TexturePtr& Placeholder() const { return placeholder_; }
    // Counts a frame (the renderer calls it before each frame it draws); takes in the pictures
    // preloaded since the last frame, and every so often lets go of the large pictures from
    // files that no frame asked for lately and nobody else holds.
    void NextFrame();

    // Starts decoding the sprite's file on a worker thread, unless the library holds it or is
    // decoding it already. A file that is missing or cannot be read is left to Get, which
    // falls back as it does for any sprite. Only the latest kPreloadsKept preloads that no
    // frame has asked for yet are kept: an older one is let go (or its decode dropped).
    // Held (a picture an effect may show at any moment, a combo's halo), it is not one of
    // those and, once read, is never let go: the frame that shows it only draws.
    void Preload(std::string_view sprite, bool hold = false);
    // Starts decoding, on worker threads, the pictures of a screen about to open
    // (SpritePreload::ReadAheadPicturesOf), so the frame that first shows them only draws. A
    // vector picture is rasterized at a scale it was shown at lately, else at its own size. The
    // latest kReadAheadKept that no frame has asked for are kept.
    void ReadAhead(const std::vector<std::string>& sprites);
    static constexpr size_t kReadAheadKept = 48;
    // Reads the sprites the library neither holds nor is reading yet, side by side on a few
    // threads, and keeps them (or the placeholder, with its warning, for one that cannot be
    // read): a screen's first frame reads its pictures at once rather than one after another.
    void DecodeAll(const std::vector<std::string>& sprites);
    // The size of the screen drawn (the renderer tells it each frame): a vector picture read
    // ahead is rasterized ahead at the scale that covers it, as a background is shown, when no
    // picture of its size was shown lately (see Get with a shown size).
    void SetScreenSize(int width, int height) { screenWidth_ = width, screenHeight_ = height; }
    // Whether a preload of the sprite is still on its way (decoding, or decoded and not yet
    // taken in by NextFrame or Get).
    bool IsPreloading(std::string_view sprite) const { return pending_.contains(sprite); }
    // The pictures preloads brought in at the last NextFrame.
    const std::vector<TexturePtr>& Landed() const { return landed_; }
    // Whether the library holds the sprite's picture (no decode needed to draw it).
    bool Holds(std::string_view sprite) const { return textures_.contains(sprite); }
    // How many picture files this process has decoded (DecodeFile calls), on any thread.
    static uint64_t DecodedFiles();
    static constexpr size_t kPreloadsKept = 2;

    // Pictures of at least this many bytes are let go after this many frames unasked.
    static constexpr size_t kLargeBytes = 1u << 20;
    static constexpr uint64_t kUnusedFrames = 600;
    size_t Count() const { return textures_.size(); }

    // The largest picture a file is decoded to (a section background is 1080 x 1920): an SVG
    // is decoded at the size it says (SpriteMetrics, the size its sprite is drawn at), and one
    // that says none, or a PNG or SVG beyond these, is refused before a pixel is made.
    static constexpr int kLargestSide = 8192;
    static constexpr int64_t kMostPixels = int64_t{4096} * 4096;

    // Decodes a picture file, PNG or SVG (by its bytes, whatever its name), into RGBA; an SVG
    // `scale` times the size it says (within the largest picture), and `vector` tells whether
    // it was one.
    static std::optional<PixelBuffer> DecodeFile(const std::string& file, std::string* error = nullptr,
                                                 float scale = 1, bool* vector = nullptr);

private:
    struct Preloading;
    TexturePtr Take(const std::string& sprite, Preloading& job);
    TexturePtr Decoded(std::string_view sprite, const std::string& file);
    // The placeholder for a sprite that cannot be drawn, with its warning.
    TexturePtr Fallback(std::string_view sprite, const std::string& error);
    void Keep(std::string_view sprite, TexturePtr texture, bool held = false);
    // Keeps a preload's picture, with the larger one it was rasterized at too.
    TexturePtr KeepPreload(const std::string& sprite, Preloading& job);
    void Forget(std::string_view sprite);
    // Decodes the file on a worker, as a preload of the sprite.
    void Start(std::string_view sprite, std::string file, bool hold, bool coversScreen);
    // Lets go of the oldest of `unasked` (decodes dropped, pictures nobody holds) down to `kept`.
    void LetGoUnasked(std::deque<std::string>& unasked, size_t kept);
    static void Drop(Preloading& job);

    struct Entry {
        TexturePtr texture;
        uint64_t lastUse = 0;
        bool registered = false;  // made in code: cannot be read again
        bool held = false;        // preloaded held: never let go
        bool unasked = false;     // landed from a preload or read-ahead that no frame asked for yet
        // Whether the sprite's file is an SVG (unknown until it is shown larger than it says),
        // and the picture rasterized again at larger sizes, each at `scale` times its own.
        std::optional<bool> vector;
        struct Scaled {
            TexturePtr texture;
            float scale = 1;
            uint64_t lastUse = 0;
        };
        std::vector<Scaled> scaled;
        // A larger picture being made on a worker, and the frame the last one was started in.
        struct Rasterizing;
        std::shared_ptr<Rasterizing> rasterizing;
        uint64_t rasterizedAt = 0;
        float rasterizedFor = 0;  // the scale shown when it was started
    };
    // The sizes kept nearest to `scale`, else the picture at its own size.
    static TexturePtr Nearest(const Entry& e, float scale);
    // Keeps a picture rasterized larger among the entry's sizes (in place of the least used).
    TexturePtr KeepScaled(Entry& e, TexturePtr texture, float scale);
    // Pictures made in place of others, by the frame they were replaced in.
    std::vector<std::pair<uint64_t, TexturePtr>> retired_;
    std::map<std::string, Entry, std::less<>> textures_;
    // Preloads on their way, by sprite; and the preloaded sprites no frame has asked for yet,
    // oldest first.
    std::map<std::string, std::shared_ptr<Preloading>, std::less<>> pending_;
    std::deque<std::string> unasked_;
    // The same for pictures read ahead.
    std::deque<std::string> readAhead_;
    // The scale a vector picture of each size was last rasterized at, larger than it says: a
    // preload of another of that size (the next section's picture) is rasterized there too.
    std::map<std::pair<int, int>, float> shownScales_;
    int screenWidth_ = 0, screenHeight_ = 0;
    std::vector<TexturePtr> landed_;
    uint64_t frame_ = 0;
    TexturePtr placeholder_;
};

}  // namespace Engine
