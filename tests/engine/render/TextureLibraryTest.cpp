#include "engine/render/TextureLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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
        for (const char* name : {"Sky.svg", "Sea.svg"})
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

}  // namespace
