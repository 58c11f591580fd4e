#include "engine/render/TextureLibrary.h"

#include "engine/async/WorkerPool.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpritePreload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

class TextureLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Resources::Root();
        dir_ = fs::path(std::getenv("LEXORA_DATA_DIR")) / "sprites";
        fs::create_directories(dir_ / "UI");
        PixelBuffer png(3, 2, Rgba8{0, 0, 255, 255});
        png.Set(0, 0, Rgba8{255, 0, 0, 128});
        ASSERT_TRUE(Png::Save(png, (dir_ / "UI" / "Tile.png").string()));
        std::ofstream(dir_ / "UI" / "Star.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
               R"(<rect x="0" y="0" width="10" height="10" fill="#00ff00"/></svg>)";
        std::ofstream(dir_ / "UI" / "Broken.png") << "not a picture";
        // Large enough to be let go when unused (1024 x 512 texels, 2 MB).
        for (const char* name : {"Sky.svg", "Sea.svg", "Dune.svg"})
            std::ofstream(dir_ / "UI" / name)
                << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1024" height="512" viewBox="0 0 1024 512">)"
                   R"(<rect x="0" y="0" width="1024" height="512" fill="#3050a0"/></svg>)";
        Resources::SetRoot(dir_.string());
    }
    void TearDown() override { Resources::SetRoot(previous_); }
    World world_;
    std::string previous_;
    fs::path dir_;
};

TEST_F(TextureLibraryTest, PngAndSvgSpritesDecodeByResourcePath) {
    TextureLibrary lib;
    TexturePtr tile = lib.Get("UI/Tile");
    ASSERT_FALSE(tile->isPlaceholder());
    EXPECT_EQ(tile->width(), 3);
    EXPECT_EQ(tile->height(), 2);
    EXPECT_EQ(tile->pixels().At(0, 0), (Rgba8{255, 0, 0, 128}));
    EXPECT_EQ(tile->pixels().At(2, 1), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(lib.Get("UI/Tile"), tile) << "cached";

    TexturePtr star = lib.Get("UI/Star");
    ASSERT_FALSE(star->isPlaceholder());
    EXPECT_EQ(star->width(), 20);
    EXPECT_EQ(star->height(), 10);
    EXPECT_EQ(star->pixels().At(2, 5), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(star->pixels().At(15, 5).a, 0) << "outside the rectangle stays transparent";
}

// An SVG is decoded at the size it says (width and height, else its viewBox), the size its
// sprite is drawn at; one that says none, or a size beyond the largest picture, is refused
// before any pixel is made (a downloaded 100000 x 100000 background asked for 40 GB).
TEST_F(TextureLibraryTest, SvgPicturesAreDecodedAtTheSizeTheySayWithinTheLargest) {
    struct Case {
        const char* what;
        std::string root;
        int width, height;  // 0: refused
    };
    const std::string side = std::to_string(TextureLibrary::kLargestSide);
    const Case cases[] = {
        {"width and height", R"(width="30" height="20" viewBox="0 0 3 2")", 30, 20},
        {"a viewBox only", R"(viewBox="0 0 40 10")", 40, 10},
        {"inches where the viewBox is read", R"(width="2in" height="1in" viewBox="0 0 10 5")", 10, 5},
        {"inches beyond the longest", R"(width="1000in" height="1000in" viewBox="0 0 10 10")", 10, 10},
        {"the longest side", "width=\"" + side + "\" height=\"4\"", TextureLibrary::kLargestSide, 4},
        {"no size", "", 0, 0},
        {"a side beyond the longest", "width=\"" + side + "1\" height=\"4\"", 0, 0},
        {"a viewBox beyond the longest", R"(viewBox="0 0 100000 100000")", 0, 0},
        {"too many pixels", R"(width="8000" height="8000")", 0, 0},
    };
    const fs::path file = dir_ / "UI" / "Sized.svg";
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::trunc) << R"(<svg xmlns="http://www.w3.org/2000/svg" )" << c.root
                                             << R"(><rect x="0" y="0" width="100000" height="100000" fill="#ff0000"/></svg>)";
        std::string error;
        const std::optional<PixelBuffer> picture = TextureLibrary::DecodeFile(file.string(), &error);
        if (c.width == 0) {
            EXPECT_FALSE(picture) << c.what;
            EXPECT_NE(error.find("size"), std::string::npos) << c.what << ": " << error;
            continue;
        }
        ASSERT_TRUE(picture) << c.what << ": " << error;
        EXPECT_EQ(picture->width(), c.width) << c.what;
        EXPECT_EQ(picture->height(), c.height) << c.what;
        EXPECT_EQ(picture->At(0, 0), (Rgba8{255, 0, 0, 255})) << c.what;
    }
}

// Only the game's formats are read, by their bytes: a PNG that says more than the largest
// picture, and any other format (whose size is not read first), are refused; an SVG under
// another name is read as one.
TEST_F(TextureLibraryTest, OnlyPngAndSvgPicturesWithinTheLargestAreRead) {
    std::string hugePng("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x75\x30\0\0\x75\x30\x08\x06\0\0\0", 29);
    std::ofstream(dir_ / "UI" / "Huge.png", std::ios::binary) << hugePng;
    std::ofstream(dir_ / "UI" / "Grey.png", std::ios::binary) << "P5\n2 2\n255\n" << std::string(4, '\x80');
    std::ofstream(dir_ / "UI" / "Named.png") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="6" height="3"/>)";
    std::string error;
    EXPECT_FALSE(TextureLibrary::DecodeFile((dir_ / "UI" / "Huge.png").string(), &error));
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    EXPECT_FALSE(TextureLibrary::DecodeFile((dir_ / "UI" / "Grey.png").string(), &error));
    EXPECT_EQ(error, "not a PNG or SVG picture");
    const std::optional<PixelBuffer> named = TextureLibrary::DecodeFile((dir_ / "UI" / "Named.png").string(), &error);
    ASSERT_TRUE(named) << error;
    EXPECT_EQ(named->width(), 6);
}

// A large picture from a file that no frame asks for is let go after a while and read again
// when asked for; one a frame keeps asking for, one someone holds, a small one and one made in
// code all stay.
TEST_F(TextureLibraryTest, LargePicturesNoFrameAsksForAreLetGoAndReadAgain) {
    TextureLibrary lib;
    const uint64_t unusedId = lib.Get("UI/Sky")->id();
    TexturePtr held = lib.Get("UI/Sea");
    const uint64_t smallId = lib.Get("UI/Tile")->id();
    lib.Register("Code/Big", PixelBuffer(1024, 512, Rgba8{1, 2, 3, 255}));
    const uint64_t codeId = lib.Get("Code/Big")->id();
    // Another library's copy of the same file, asked for every frame.
    TextureLibrary drawing;
    const uint64_t drawnId = drawing.Get("UI/Sky")->id();
    for (uint64_t frame = 0; frame < TextureLibrary::kUnusedFrames + 120; ++frame) {
        lib.NextFrame();
        drawing.NextFrame();
        EXPECT_EQ(drawing.Get("UI/Sky")->id(), drawnId);
    }
    const size_t count = lib.Count();
    TexturePtr again = lib.Get("UI/Sky");
    EXPECT_NE(again->id(), unusedId) << "read again";
    EXPECT_EQ(again->pixels().At(10, 10), (Rgba8{0x30, 0x50, 0xa0, 255}));
    EXPECT_EQ(lib.Count(), count + 1);
    EXPECT_EQ(lib.Get("UI/Sea"), held) << "held";
    EXPECT_EQ(lib.Get("UI/Tile")->id(), smallId) << "small";
    EXPECT_EQ(lib.Get("Code/Big")->id(), codeId) << "made in code";
}

// The sprite's texture for a draw that shows it at `size`, once a picture made larger for that
// is made.
TexturePtr Shown(TextureLibrary& lib, std::string_view sprite, Vector2 size) {
    TexturePtr now = lib.Get(sprite, size);
    if (!lib.Rasterizing()) return now;
    lib.WaitRasterized();
    return lib.Get(sprite, size);
}

// A section's picture says 180 x 320 and is shown behind a level six to nine times as large:
// an SVG shown larger than it says is rasterized at the size it is shown (its edges as sharp
// as the frame's), on a worker while the frames draw what there is, one size kept per sprite
// and used while it fits; a PNG, a picture shown at about its size and a picture made in code
// are drawn as they are.
TEST_F(TextureLibraryTest, VectorPicturesShownLargerAreRasterizedAtTheSizeShown) {
    TextureLibrary lib;
    TexturePtr star = lib.Get("UI/Star");  // 20 x 10, its left half green
    EXPECT_EQ(lib.Get("UI/Star", {24, 12}), star) << "shown at about its size";
    EXPECT_EQ(lib.Get("UI/Star", {200, 90}), star) << "the frame that first shows it larger does not wait";
    EXPECT_TRUE(lib.Rasterizing());
    TexturePtr large = Shown(lib, "UI/Star", {200, 90});
    ASSERT_NE(large, star);
    EXPECT_FALSE(lib.Rasterizing());
    EXPECT_GE(large->width(), 200);
    EXPECT_LE(large->width(), 200 * TextureLibrary::kSizeSlack);
    EXPECT_EQ(large->width(), 2 * large->height()) << "in the picture's shape";
    // The edge of the green half lies at half the width, one texel sharp.
    const int half = large->width() / 2, row = large->height() / 2;
    EXPECT_EQ(large->pixels().At(half - 2, row), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(large->pixels().At(half + 1, row).a, 0);
    EXPECT_EQ(lib.Get("UI/Star", {190, 90}), large) << "a size that fits keeps the picture";
    EXPECT_EQ(lib.Get("UI/Star"), star) << "the picture at its own size stays";
    // Two sizes are kept (the level's background and its level end's slider); a third takes
    // the place of the one used least lately, which is not let go while the renderer's last
    // frames may hold it. While one is made the nearest there is is drawn.
    EXPECT_EQ(lib.Get("UI/Star", {400, 200}), large);
    TexturePtr larger = Shown(lib, "UI/Star", {400, 200});
    EXPECT_GE(larger->width(), 400);
    lib.NextFrame();
    EXPECT_EQ(lib.Get("UI/Star", {190, 90}), large) << "two sizes kept";
    const uint64_t largerId = larger->id();
    const std::weak_ptr<const Texture> replaced = larger;
    larger.reset();
    EXPECT_EQ(Shown(lib, "UI/Star", {100, 50})->width(), 100);
    lib.NextFrame();
    EXPECT_FALSE(replaced.expired()) << "kept for the frames that drew it";
    for (int frame = 0; frame < 3; ++frame) lib.NextFrame();
    EXPECT_TRUE(replaced.expired());
    EXPECT_NE(Shown(lib, "UI/Star", {400, 200})->id(), largerId) << "made again";

    TexturePtr tile = lib.Get("UI/Tile");
    const uint64_t decoded = TextureLibrary::DecodedFiles();
    EXPECT_EQ(lib.Get("UI/Tile", {300, 200}), tile) << "a PNG has one size";
    EXPECT_EQ(TextureLibrary::DecodedFiles(), decoded) << "and is not decoded again to tell";
    lib.Register("Code/Dot", PixelBuffer(2, 2, Rgba8{1, 2, 3, 255}));
    EXPECT_EQ(lib.Get("Code/Dot", {50, 50}), lib.Get("Code/Dot")) << "made in code";

    // A size beyond the largest picture is made as large as the largest.
    const float side = 4.0f * TextureLibrary::kLargestSide;
    TexturePtr largest = Shown(lib, "UI/Star", {side, side / 2});
    EXPECT_LE(int64_t{largest->width()} * largest->height(), TextureLibrary::kMostPixels);
    EXPECT_EQ(lib.Get("UI/Star", {side, side / 2}), largest) << "not made again each frame";
    EXPECT_FALSE(lib.Rasterizing());

    // Unused, the larger picture is let go while the picture itself is still drawn.
    const uint64_t largestId = largest->id();
    largest.reset(), large.reset();
    for (uint64_t frame = 0; frame < TextureLibrary::kUnusedFrames + 120; ++frame) {
        lib.NextFrame();
        lib.Get("UI/Star");
    }
    EXPECT_NE(Shown(lib, "UI/Star", {side, side / 2})->id(), largestId) << "made again";
}

// A picture blown up frame by frame (a shine over the level end) is made with room to grow: a
// few pictures over its growth, not one every frame or two. One of a single colour is the same
// at any size and is never made again.
TEST_F(TextureLibraryTest, AGrowingPictureIsRasterizedAFewTimesAndAFlatOneNever) {
    std::ofstream(dir_ / "UI" / "Flat.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
           R"(<rect x="0" y="0" width="4" height="4" fill="#ffffff"/></svg>)";
    TextureLibrary lib;
    TexturePtr flat = lib.Get("UI/Flat");
    const uint64_t start = TextureLibrary::DecodedFiles();
    EXPECT_EQ(lib.Get("UI/Flat", {2000, 2000}), flat);
    EXPECT_EQ(TextureLibrary::DecodedFiles(), start);

    lib.Get("UI/Star");
    const uint64_t before = TextureLibrary::DecodedFiles();
    float width = 60;
    for (int frame = 0; frame < 50; ++frame, width *= 1.03f) {
        TexturePtr drawn = lib.Get("UI/Star", {width, width / 2});
        lib.WaitRasterized();  // each made at once, as a quick worker makes it
        lib.NextFrame();
        if (frame > 0) {
            EXPECT_GE(drawn->width(), width * 0.75f) << "a near size at frame " << frame;
        }
    }
    const uint64_t made = TextureLibrary::DecodedFiles() - before;
    EXPECT_GE(made, 3u);
    EXPECT_LE(made, 8u) << "grown from 60 to " << width << " px";
}

// The next section's picture, read ahead while the last is shown larger than it says, is
// rasterized ahead at that scale too: the level that first shows it only draws.
TEST_F(TextureLibraryTest, PreloadOfAVectorPictureOfASizeShownLargerIsRasterizedLargeAhead) {
    std::ofstream(dir_ / "UI" / "Moon.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">)"
           R"(<rect x="10" y="0" width="10" height="10" fill="#0000ff"/></svg>)";
    TextureLibrary lib;
    ASSERT_EQ(Shown(lib, "UI/Star", {200, 100})->width(), 200);
    const uint64_t before = TextureLibrary::DecodedFiles();
    lib.Preload("UI/Moon");
    lib.Preload("UI/Tile");
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 3) << "the moon at both sizes, the tile once";
    TexturePtr moon = lib.Get("UI/Moon", {200, 100});
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 3) << "drawing it decodes nothing";
    EXPECT_EQ(moon->width(), 200);
    EXPECT_EQ(moon->pixels().At(150, 50), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(lib.Get("UI/Moon")->width(), 20);

    // None of its size shown yet: rasterized ahead at the scale that covers the screen, as a
    // level's background is shown; a picture the screen enlarges less is read at its size.
    TextureLibrary fresh;
    fresh.SetScreenSize(300, 100);
    const uint64_t start = TextureLibrary::DecodedFiles();
    fresh.Preload("UI/Moon");
    fresh.Preload("UI/Sky");
    WorkerPool::Shared().WaitIdle();
    fresh.NextFrame();
    EXPECT_EQ(TextureLibrary::DecodedFiles(), start + 3) << "the moon at both sizes, the sky once";
    EXPECT_EQ(fresh.Get("UI/Moon", {300, 150})->width(), 300);
    EXPECT_EQ(TextureLibrary::DecodedFiles(), start + 3) << "drawing it decodes nothing";
}

TEST_F(TextureLibraryTest, MissingOrBrokenSpritesGetThePlaceholderWithOneWarningEach) {
    TextureLibrary lib;
    ScopedLogCapture log;
    EXPECT_EQ(lib.Get("UI/Nothing"), lib.Placeholder());
    EXPECT_EQ(lib.Get("UI/Nothing"), lib.Placeholder());
    EXPECT_EQ(lib.Get("UI/Broken"), lib.Placeholder());
    EXPECT_EQ(lib.Get("../outside"), lib.Placeholder());
    EXPECT_EQ(log.Sink().Entries().size(), 3u);
    EXPECT_TRUE(log.Contains("UI/Nothing", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("UI/Broken", LogLevel::Warning));
    const PixelBuffer& p = lib.Placeholder()->pixels();
    EXPECT_EQ(p.At(5, 5).r, p.At(5, 5).g) << "neutral grey";
    EXPECT_EQ(p.At(5, 5).a, 255);
}

// A screen's first frame reads its pictures side by side: each once, kept as Get would keep
// it, the ones that cannot be read falling back with their one warning.
TEST_F(TextureLibraryTest, DecodeAllReadsEachPictureOnceAndKeepsIt) {
    TextureLibrary lib;
    const TexturePtr held = lib.Get("UI/Tile");
    ScopedLogCapture log;
    const uint64_t before = TextureLibrary::DecodedFiles();
    lib.DecodeAll({"UI/Sky", "UI/Sea", "UI/Star", "UI/Sky", "UI/Tile", "UI/Broken", "UI/Nothing", ""});
    EXPECT_EQ(TextureLibrary::DecodedFiles() - before, 4u) << "Sky, Sea, Star and Broken, each once";
    for (const char* sprite : {"UI/Sky", "UI/Sea", "UI/Star", "UI/Broken", "UI/Nothing"})
        EXPECT_TRUE(lib.Holds(sprite)) << sprite;
    EXPECT_EQ(lib.Get("UI/Sea")->pixels().At(10, 10), (Rgba8{0x30, 0x50, 0xa0, 255}));
    EXPECT_EQ(lib.Get("UI/Star")->width(), 20);
    EXPECT_EQ(lib.Get("UI/Tile"), held);
    EXPECT_EQ(lib.Get("UI/Broken"), lib.Placeholder());
    EXPECT_EQ(lib.Get("UI/Nothing"), lib.Placeholder());
    EXPECT_EQ(TextureLibrary::DecodedFiles() - before, 4u) << "nothing read again";
    EXPECT_EQ(log.Sink().Entries().size(), 2u);
    EXPECT_TRUE(log.Contains("UI/Broken", LogLevel::Warning));
    EXPECT_TRUE(log.Contains("UI/Nothing", LogLevel::Warning));
}

bool SameBytes(const PixelBuffer& a, const PixelBuffer& b) {
    return a.width() == b.width() && a.height() == b.height() &&
           std::equal(a.data(), a.data() + a.byteSize(), b.data());
}

// Holds every thread of the shared worker pool until released, so that a preload stays
// queued.
class PoolBlock {
public:
    explicit PoolBlock(size_t threads = 2) {
        for (size_t i = 0; i < threads; ++i)
            WorkerPool::Shared().Enqueue([this] {
                ++started_;
                release_.wait();
            });
        while (started_.load() < threads) std::this_thread::yield();
    }
    ~PoolBlock() { Release(); }
    void Release() {
        if (!released_) gate_.set_value();
        released_ = true;
    }

private:
    std::promise<void> gate_;
    std::shared_future<void> release_ = gate_.get_future().share();
    std::atomic<size_t> started_{0};
    bool released_ = false;
};

// A preloaded picture is decoded on a worker and is in the library before any frame asks for
// it: the frame that first draws it decodes nothing, and it is the picture Get would read.
// A screen about to open has its pictures read ahead on workers, hidden ones too: each once, at
// its own size (no background's cover scale for a small icon), bounded while no frame asks.
TEST_F(TextureLibraryTest, AScreensPicturesReadAheadAreReadyAtTheirOwnSizeAndBounded) {
    GameObject* root = GameObject::Create("Popup");
    GameObject* hidden = GameObject::Create("Hidden", root);
    hidden->SetActive(false);
    root->AddComponent<Image>()->sprite = "UI/Star";
    hidden->AddComponent<Image>()->sprite = "UI/Tile";
    GameObject::Create("Again", root)->AddComponent<Image>()->sprite = "UI/Star";
    GameObject::Create("Plain", root)->AddComponent<Image>();
    TextureLibrary lib;
    lib.SetScreenSize(300, 100);
    std::vector<std::vector<std::string>> asked;
    SpritePreload::AddAheadHandler(&asked, [&](const std::vector<std::string>& sprites) {
        asked.push_back(sprites);
        lib.ReadAhead(sprites);
    });
    const uint64_t before = TextureLibrary::DecodedFiles();
    SpritePreload::ReadAheadPicturesOf(root);
    SpritePreload::RemoveHandler(&asked);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], (std::vector<std::string>{"UI/Star", "UI/Tile"}));
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_TRUE(lib.Holds("UI/Star"));
    EXPECT_TRUE(lib.Holds("UI/Tile"));
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 2) << "each once, the star only at its own size";
    EXPECT_EQ(lib.Get("UI/Star")->width(), 20);
    EXPECT_EQ(lib.Get("UI/Tile")->width(), 3);
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 2) << "drawing them decodes nothing";

    // Only the latest kReadAheadKept that no frame asked for stay on their way or kept.
    std::vector<std::string> many;
    for (size_t i = 0; i <= TextureLibrary::kReadAheadKept; ++i) {
        const std::string name = "Icon" + std::to_string(i);
        std::ofstream(dir_ / "UI" / (name + ".svg"))
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4" viewBox="0 0 4 4">)"
               R"(<rect x="0" y="0" width="4" height="4" fill="#ff0000"/></svg>)";
        many.push_back("UI/" + name);
    }
    lib.NextFrame();  // what the last frame took in is no longer held for it
    lib.ReadAhead(many);
    EXPECT_TRUE(lib.Holds("UI/Star")) << "drawn once, it is no longer one of the bounded";
    EXPECT_FALSE(lib.IsPreloading(many.front()) || lib.Holds(many.front())) << "the oldest is let go";
    EXPECT_TRUE(lib.IsPreloading(many.back()) || lib.Holds(many.back()));
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_TRUE(lib.Holds(many[1]));
    EXPECT_TRUE(lib.Holds(many.back()));
}

TEST_F(TextureLibraryTest, PreloadedPictureIsReadyBeforeItIsFirstAskedFor) {
    TextureLibrary lib;
    const uint64_t before = TextureLibrary::DecodedFiles();
    lib.Preload("UI/Sky");
    lib.Preload("UI/Sky");  // asked again while on its way: still one decode
    EXPECT_TRUE(lib.IsPreloading("UI/Sky"));
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_FALSE(lib.IsPreloading("UI/Sky"));
    ASSERT_TRUE(lib.Holds("UI/Sky"));
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 1);
    TexturePtr sky = lib.Get("UI/Sky");
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 1) << "drawing it decodes nothing";
    EXPECT_FALSE(sky->isPlaceholder());
    EXPECT_EQ(sky->width(), 1024);
    EXPECT_EQ(sky->pixels().At(10, 10), (Rgba8{0x30, 0x50, 0xa0, 255}));
    lib.Preload("UI/Sky");
    EXPECT_FALSE(lib.IsPreloading("UI/Sky")) << "held already";

    // The same bytes as pictures read when drawn (a PNG goes through the other reader).
    lib.Preload("UI/Tile");
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    TextureLibrary direct;
    EXPECT_TRUE(SameBytes(direct.Get("UI/Sky")->pixels(), sky->pixels()));
    EXPECT_TRUE(SameBytes(direct.Get("UI/Tile")->pixels(), lib.Get("UI/Tile")->pixels()));
}

// A frame that needs a picture whose preload has not landed yet decodes it once: itself when
// no worker has started on it (the worker then leaves it), or by waiting for the worker.
TEST_F(TextureLibraryTest, PreloadMeetingTheNeedDecodesOnce) {
    {
        TextureLibrary lib;
        PoolBlock block;
        const uint64_t before = TextureLibrary::DecodedFiles();
        lib.Preload("UI/Sky");
        TexturePtr sky = lib.Get("UI/Sky");
        EXPECT_FALSE(lib.IsPreloading("UI/Sky"));
        EXPECT_EQ(sky->pixels().At(10, 10), (Rgba8{0x30, 0x50, 0xa0, 255}));
        block.Release();
        WorkerPool::Shared().WaitIdle();
        lib.NextFrame();
        EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 1) << "queued: decoded by the frame, skipped by the worker";
        EXPECT_EQ(lib.Get("UI/Sky"), sky);
    }
    // Asked for at once, while the worker may be anywhere in its decode.
    for (int round = 0; round < 20; ++round) {
        TextureLibrary lib;
        const uint64_t before = TextureLibrary::DecodedFiles();
        lib.Preload("UI/Sea");
        if (round % 2) std::this_thread::yield();
        TexturePtr sea = lib.Get("UI/Sea");
        WorkerPool::Shared().WaitIdle();
        lib.NextFrame();
        EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 1) << "round " << round;
        ASSERT_FALSE(sea->isPlaceholder());
        EXPECT_EQ(lib.Get("UI/Sea"), sea);
    }
}

// Preloads are bounded: of the pictures preloaded and not yet drawn only the latest two are
// kept (an older one still queued is never decoded); one a frame drew stays like any other.
// A broken or missing file preloads nothing wrong: it falls back when drawn, as today.
TEST_F(TextureLibraryTest, PreloadsAreBoundedAndBrokenFilesFallBack) {
    TextureLibrary lib;
    {
        PoolBlock block;
        const uint64_t before = TextureLibrary::DecodedFiles();
        lib.Preload("UI/Sky");
        lib.Preload("UI/Sea");
        lib.Preload("UI/Dune");
        EXPECT_FALSE(lib.IsPreloading("UI/Sky")) << "the oldest is dropped";
        EXPECT_TRUE(lib.IsPreloading("UI/Sea"));
        EXPECT_TRUE(lib.IsPreloading("UI/Dune"));
        block.Release();
        WorkerPool::Shared().WaitIdle();
        lib.NextFrame();
        EXPECT_EQ(TextureLibrary::DecodedFiles(), before + 2);
    }
    EXPECT_FALSE(lib.Holds("UI/Sky"));
    EXPECT_TRUE(lib.Holds("UI/Sea"));
    TexturePtr dune = lib.Get("UI/Dune");  // drawn: no longer a preload
    lib.Preload("UI/Sky");
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    lib.Preload("UI/Tile");
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_FALSE(lib.Holds("UI/Sea")) << "two newer preloads let it go";
    EXPECT_TRUE(lib.Holds("UI/Sky"));
    EXPECT_TRUE(lib.Holds("UI/Dune"));
    dune.reset();

    // Preloaded and never drawn: let go after the same while as any large picture.
    for (uint64_t frame = 0; frame < TextureLibrary::kUnusedFrames + 120; ++frame) lib.NextFrame();
    EXPECT_FALSE(lib.Holds("UI/Sky"));
    EXPECT_FALSE(lib.Holds("UI/Dune"));

    ScopedLogCapture log;
    lib.Preload("UI/Broken");
    lib.Preload("UI/Nothing");
    EXPECT_FALSE(lib.IsPreloading("UI/Nothing"));
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_EQ(lib.Get("UI/Broken"), lib.Placeholder());
    EXPECT_EQ(lib.Get("UI/Broken"), lib.Placeholder());
    EXPECT_EQ(lib.Get("UI/Nothing"), lib.Placeholder());
    EXPECT_EQ(log.Sink().Entries().size(), 2u) << "one warning each";
    EXPECT_TRUE(log.Contains("UI/Broken", LogLevel::Warning));
}

// A held preload (a picture an effect may show at any moment) is not one of the bounded
// preloads, and neither it nor a picture held once read is let go however long no frame asks.
TEST_F(TextureLibraryTest, HeldPicturesAreNotBoundedNorLetGo) {
    TextureLibrary lib;
    {
        PoolBlock block;
        lib.Preload("UI/Sky", true);
        lib.Preload("UI/Sea");
        lib.Preload("UI/Dune");
        lib.Preload("UI/Tile");
        EXPECT_TRUE(lib.IsPreloading("UI/Sky")) << "held: not the oldest of the bounded ones";
        EXPECT_FALSE(lib.IsPreloading("UI/Sea"));
        block.Release();
        WorkerPool::Shared().WaitIdle();
        lib.NextFrame();
    }
    ASSERT_TRUE(lib.Holds("UI/Sky"));
    // One read already is held from when it is asked to be; one on its way, once it lands.
    lib.Get("UI/Dune");
    lib.Preload("UI/Dune", true);
    {
        PoolBlock block;
        lib.Preload("UI/Sea");
        lib.Preload("UI/Sea", true);
        block.Release();
        WorkerPool::Shared().WaitIdle();
        lib.NextFrame();
    }
    // One that landed unasked and is held after is no longer let go by newer preloads.
    lib.Preload("UI/Tile");
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    lib.Preload("UI/Tile", true);
    lib.Preload("UI/Star");
    lib.Preload("UI/Broken");
    lib.Preload("UI/Nothing");
    WorkerPool::Shared().WaitIdle();
    lib.NextFrame();
    EXPECT_TRUE(lib.Holds("UI/Tile"));
    for (uint64_t frame = 0; frame < TextureLibrary::kUnusedFrames + 120; ++frame) lib.NextFrame();
    EXPECT_TRUE(lib.Holds("UI/Sky"));
    EXPECT_TRUE(lib.Holds("UI/Dune"));
    EXPECT_TRUE(lib.Holds("UI/Sea"));
    const uint64_t before = TextureLibrary::DecodedFiles();
    EXPECT_FALSE(lib.Get("UI/Sky")->isPlaceholder());
    EXPECT_EQ(TextureLibrary::DecodedFiles(), before) << "shown long after: nothing to read";
}

}  // namespace
