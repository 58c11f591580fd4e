// The jar's gift screen and the praise ribbon drawn headless at a phone's and a tablet's
// shape; the frames are kept as build/<dir>/artifacts/board-jar-gift-<w>x<h>.png and
// board-praise-<w>x<h>.png.

#include "tests/game/board/BoardTestSupport.h"

#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SkeletonAnimation.h"
#include "game/board/extras/ExtraWordButton.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/extras/MotivationAnimationController.h"
#include "tests/support/DrawingOnDemand.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/Artifacts.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Compares red, green and blue each on its own and ignores alpha. The tolerance is inclusive: with
// 30, a red of 69 accepts 39 to 99.
bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

using TestSupport::Artifacts;

class ExtrasScreenshotTest : public BoardTest::BoardFixture,
                             public TestSupport::DrawingOnDemand,
                             public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The screen gets its size before the fixture sets itself up, so the board is laid out at
        // the parameter's shape from the start.
        SizeTheScreen(GetParam().first, GetParam().second);
        BoardFixture::SetUp();
        // The gift test compares the button's text with the English word "Collect", so the
        // language is fixed here.
        Manager::LocalizationManager::instance()->ChangeLanguage("en");
        ASSERT_TRUE(StartRenderer());
        data->HighestPuzzleIndex = 3;
        ASSERT_TRUE(ShowTheLevel(BoardTest::CatsPuzzle()));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the renderer, then the board, and the screen size
        // last.
        StopRenderer();
        BoardFixture::TearDown();
        PutTheScreenBack();
    }
    const Engine::PixelBuffer& Draw() { return DrawFrame(world); }
    // The test's size is part of the name, so the three runs don't overwrite each other:
    // "board-praise" at 360 by 640 becomes board-praise-360x640.png.
    std::string Name(const char* what) const {
        return (Artifacts() / (std::string(what) + "-" + std::to_string(GetParam().first) + "x" +
                               std::to_string(GetParam().second) + ".png"))
            .string();
    }

};

TEST_P(ExtrasScreenshotTest, TheFullJarsGiftScreenShowsItsWordsAndCollectButton) {
    auto* jar = Booster::ExtraWordButton::instance().Get();
    auto* screen = ScreenManager::ExtraWordsScreenManager::instance().Get();
    jar->extraWords = {u"CAT", u"SAT", u"TAS", u"ACTS", u"SCAT"};
    jar->sliderValue = 5;
    screen->OpenScreen(ScreenManager::ExtraWordsScreenManager::OpenType::ByApplication);
    world.StepFor(1.0);
    const auto [width, height] = GetParam();
    const Engine::PixelBuffer& frame = Draw();
    ASSERT_EQ(frame.width(), width);
    // The geometric mean of the width and height ratios to a 1080 by 1920 layout. 360x640 gives
    // 1/3, and 1024x768 gives the root of 0.948 * 0.4, about 0.616.
    const float scale = std::sqrt((width / 1080.0f) * (height / 1920.0f));
    // Takes layout units from the screen's middle, x to the right and y up. Picture rows count
    // downwards, so y is subtracted: at 360x640 the point (-60, -470) lands near pixel (160, 476).
    auto at = [&](float x, float y) {
        return frame.At(static_cast<int>(width / 2 + x * scale), static_cast<int>(height / 2 - y * scale));
    };
    // The panel has a scale of its own on top of the screen's, so both sample points are
    // multiplied by it to stay on the button and the bar.
    const float fit = screen->innerPanel->localScale.x;
    EXPECT_TRUE(Near(at(-60 * fit, -470 * fit), Engine::Rgba8{69, 184, 92, 255}, 30)) << "the green collect button";
    EXPECT_TRUE(Near(at(-300 * fit, -8 * fit), Engine::Rgba8{255, 199, 46, 255}, 30)) << "the full bar's gold";
    EXPECT_EQ(screen->collectText->GetText(), "Collect");
    EXPECT_TRUE(renderer->SaveFrame(Name("board-jar-gift")));
}

TEST_P(ExtrasScreenshotTest, APraiseRibbonOpensAboveTheFormedWord) {
    // The jar beside the plate, three words toward its gift of five.
    auto* jar = Booster::ExtraWordButton::instance().Get();
    Engine::PlayerPrefs::SetInt(Booster::ExtraWordButton::CLICK_EXTRA_TUTORIAL_SHOWED_PREF_KEY, 1);
    jar->sliderValue = 3;
    game->ShowGamePlayButtons(false);
    auto* praise = MotivationAnimationController::instance().Get();
    praise->motivationWords = {"BRILLIANT"};
    Puzzled(0).isFound = true;
    Puzzled(1).isFound = true;  // the last word: always praised
    praise->StartCoroutine(praise->DecideCelebrate(Puzzled(1)));
    // Late enough for the ribbon to be open and early enough for it not to have closed. The
    // assertion below stops the test before colours are read from a frame without a ribbon.
    world.StepFor(0.9);
    ASSERT_TRUE(praise->IsBannerShowing());
    const Engine::PixelBuffer& frame = Draw();
    // Points on the ribbon's body beside the word, as shares of its picture from the top left;
    // a passing sparkle may cover one of them.
    const auto corners = praise->skeletonAnimation->WorldCorners();
    // Both ends start from the first corner and widen over the rest, so the box comes out right in
    // whatever order the corners are listed.
    Engine::Vector3 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), 0};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), 0};
    }
    int red = 0;
    // The second share is measured down from the top edge, hence the subtraction from hi.y, while
    // the first runs from the left edge.
    for (auto [u, v] : {std::pair{0.16f, 0.30f}, std::pair{0.84f, 0.30f}, std::pair{0.5f, 0.22f}}) {
        Engine::Vector2 p = Board::AutoPlayer::ScreenPointOf({lo.x + (hi.x - lo.x) * u, hi.y - (hi.y - lo.y) * v, 0});
        // The screen point's y counts from the bottom and the frame's rows from the top, so it is
        // flipped with the screen height.
        red += Near(frame.At(static_cast<int>(p.x), static_cast<int>(GetParam().second - p.y)), Engine::Rgba8{214, 61, 77, 255}, 40);
    }
    EXPECT_GE(red, 2) << "the ribbon's red body";
    EXPECT_TRUE(renderer->SaveFrame(Name("board-praise")));
}

// The first two sizes share one 9:16 shape at full and one-third scale; the third is a 4:3
// landscape, where the width and height ratios differ.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ExtrasScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

}  // namespace
