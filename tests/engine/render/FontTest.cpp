/*
 * Checks how fonts are found, which face serves each character, and how glyphs and text metrics
 * come out, using the installed Noto fonts. The FontTest cases share one FontLibrary, created
 * before the first and deleted after the last, so glyphs cached by one test are still there for
 * the next. The folder test stands apart: it writes placeholder files and checks selection by file
 * name, then follows the path where no font is found.
 */
#include "engine/render/FontLibrary.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

// The fonts the game ships with come from Debian packages (scripts/setup installs them).
class FontTest : public ::testing::Test {
protected:
    // release() hands ownership to the raw static pointer, and TearDownTestSuite deletes it. The
    // pointer is null when no usable fonts were found, which SetUp turns into a failure of each
    // test.
    static void SetUpTestSuite() { fonts_ = FontLibrary::Create().release(); }
    static void TearDownTestSuite() {
        delete fonts_;
        fonts_ = nullptr;
    }
    void SetUp() override { ASSERT_NE(fonts_, nullptr) << "Noto fonts must be installed (scripts/setup)"; }
    static FontLibrary* fonts_;
};
FontLibrary* FontTest::fonts_ = nullptr;

TEST_F(FontTest, FontconfigFindsTheLatinAndJapaneseFaces) {
    const FontSet& set = fonts_->Faces();
    ASSERT_TRUE(set.regular);
    EXPECT_EQ(set.regular->family, "Noto Sans");
    ASSERT_TRUE(set.cjk);
    EXPECT_EQ(set.cjk->family, "Noto Sans CJK JP");
    EXPECT_TRUE(set.bold && set.bold->bold);
    // Fontconfig normally answers an unknown name with its closest font, so the lookup has to
    // compare the family it got with the one it asked for.
    EXPECT_FALSE(FontLocator::FindFamily("No Such Family Anywhere", false)) << "a substitute is not a match";
}

TEST_F(FontTest, EachCodePointTakesTheFirstFaceThatHasIt) {
    // Face 0 is the Latin face, 1 the Japanese one, and -1 means no face has the character. 0xE000
    // is the start of a private use area.
    struct Case {
        char32_t cp;
        int face;
    } cases[] = {
        {U'A', 0}, {U'ş', 0}, {U'Ж', 0}, {U'қ', 0}, {U'ə', 0}, {U'Ω', 0}, {U'日', 1}, {U'ほ', 1}, {U'語', 1}, {0xE000, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(fonts_->FaceFor(c.cp), c.face) << static_cast<unsigned>(c.cp);
}

TEST_F(FontTest, GlyphsSitOnTheBaseline) {
    const Glyph& a = fonts_->GetGlyph(U'A', 40);
    ASSERT_TRUE(a.texture);
    EXPECT_EQ(a.pixelSize, 40);
    // inkTop is measured upwards from the baseline, so inkTop - inkHeight is the bottom edge of
    // the ink: about 0 for A, negative for the tail of g.
    EXPECT_NEAR(a.inkTop - a.inkHeight, 0, 1) << "a capital stands on the baseline";
    EXPECT_NEAR(a.inkTop, 0.714f * 40, 2) << "cap height of the Latin face";
    const Glyph& g = fonts_->GetGlyph(U'g', 40);
    EXPECT_LT(g.inkTop - g.inkHeight, -5) << "a descender goes below it";
    const Glyph& space = fonts_->GetGlyph(U' ', 40);
    // A space has no ink and so no texture, but still moves the pen; drawing code must accept a
    // null texture.
    EXPECT_FALSE(space.texture);
    EXPECT_GT(space.advance, 5);
    const Glyph& kanji = fonts_->GetGlyph(U'語', 40);
    ASSERT_TRUE(kanji.texture);
    EXPECT_NEAR(kanji.advance, 40, 1) << "ideographs are one em wide";
    // Comparing addresses proves that 40.3 rounds to 40 and finds the same cache entry, and that
    // the entry hasn't moved after other glyphs were added.
    EXPECT_EQ(&fonts_->GetGlyph(U'A', 40.3f), &a) << "cached at the rounded size";
    const Glyph& bold = fonts_->GetGlyph(U'A', 40, true);
    EXPECT_GT(bold.inkWidth, a.inkWidth * 0.99f);
    EXPECT_NE(bold.texture, a.texture);
}

TEST_F(FontTest, SizesAreRoundedToSteps) {
    // Results stay within 4 to 256, and NaN takes the minimum. Up to 48 sizes round to whole
    // pixels; above it the steps are coarser, so 49 falls back to 48 and 51 goes up to 52.
    struct Case {
        float in;
        int out;
    } cases[] = {{0, 4}, {3, 4}, {12.4f, 12}, {12.6f, 13}, {48, 48}, {49, 48}, {51, 52}, {1000, 256}, {NAN, 4}};
    for (const Case& c : cases) EXPECT_EQ(FontLibrary::QuantizeSize(c.in), c.out) << c.in;
}

TEST_F(FontTest, RealMetricsScaleWithSize) {
    // The empty deleter lets the metrics borrow the suite's library; a normal shared_ptr would
    // delete it here and again in TearDownTestSuite.
    TtfFontMetrics m(std::shared_ptr<FontLibrary>(fonts_, [](FontLibrary*) {}));
    EXPECT_NEAR(m.Advance(U'M', 100, false), 2 * m.Advance(U'M', 50, false), 0.01f);
    EXPECT_GT(m.Advance(U'M', 100, false), m.Advance(U'i', 100, false) * 2);
    EXPECT_NEAR(m.Ascent(100), 106.9f, 2);
    EXPECT_GT(m.LineHeight(100), m.Ascent(100) + m.Descent(100) - 1);
    EXPECT_EQ(m.Advance(0x0301, 100, false), 0) << "combining marks take no room";
}

TEST(FontLocatorTest, AFolderOfFontsIsReadByFileName) {
    World world;
    // LEXORA_DATA_DIR must be set, because a path can't be built from a null pointer.
    fs::path dir = fs::path(std::getenv("LEXORA_DATA_DIR")) / "fonts";
    fs::create_directories(dir);
    // The files hold only the word "font", so the locator must choose by name alone, and must not
    // take the italic for the regular face.
    for (const char* name : {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSans-Italic.ttf", "NotoSansCJK-Regular.ttc"})
        std::ofstream(dir / name) << "font";
    FontSet set = FontLocator::FromDirectory(dir.string());
    ASSERT_TRUE(set.regular);
    EXPECT_EQ(fs::path(set.regular->file).filename(), "NotoSans-Regular.ttf");
    ASSERT_TRUE(set.bold);
    EXPECT_EQ(fs::path(set.bold->file).filename(), "NotoSans-Bold.ttf");
    ASSERT_TRUE(set.cjk);
    EXPECT_EQ(fs::path(set.cjk->file).filename(), "NotoSansCJK-Regular.ttc");

    FontSettings settings;
    settings.directory = (dir / "empty").string();
    fs::create_directories(settings.directory);
    // With fontconfig off and the folder empty there is nothing to fall back on, so the result is
    // unusable and its error names the package to install.
    settings.useFontconfig = false;
    FontSet none = FontLocator::Locate(settings);
    EXPECT_FALSE(none.Usable());
    EXPECT_NE(none.error.find("fonts-noto-core"), std::string::npos) << none.error;

    // Capture starts before Create so that the error it logs on returning null is caught.
    ScopedLogCapture log;
    EXPECT_FALSE(FontLibrary::Create(settings));
    EXPECT_TRUE(log.Contains("Text cannot be drawn", LogLevel::Error));
}

}  // namespace
