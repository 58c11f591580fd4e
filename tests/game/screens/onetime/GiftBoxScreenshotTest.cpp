#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/rewards/video/RewardedVideoScreenManager.h"
#include "tests/game/rewards/RewardRig.h"
#include "tests/support/DrawingOnDemand.h"
#include "tests/support/ScreenshotFonts.h"
#include "tests/support/Artifacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

namespace {

namespace fs = std::filesystem;
using namespace RewardTest;

bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

using TestSupport::Artifacts;

// Canvas units to screen pixels on a popup's canvas: on a tall screen the scaler matches width
// and height halfway (the geometric mean of both ratios); a screen held sideways shows the
// whole reference resolution.
float PopupScale(float width, float height) {
    if (width > height) return std::min(width / 1080.0f, height / 1920.0f);
    return std::sqrt((width / 1080.0f) * (height / 1920.0f));
}

class GiftBoxScreenshotTest : public RewardRig,
                              public TestSupport::DrawingOnDemand,
                              public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // The screen size of the case, English texts, and a software renderer that draws only
    // when enabled.
    void StartDrawing() {
        std::tie(width, height) = GetParam();
        Engine::Screen::SetSize(width, height);
        auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
        texts->ChangeLanguage("en");
        ASSERT_TRUE(StartRenderer());
    }
    void TearDown() override {
        StopRenderer();
        RewardRig::TearDown();
    }

    int width = 0;
    int height = 0;
};

// The gift box with coins, a hammer and a bulb, its buttons up, drawn headless; the frame is
// kept as build/<dir>/artifacts/rewards-gift-box-<w>x<h>.png.
TEST_P(GiftBoxScreenshotTest, TheOpenBoxShowsItsGiftsAndBothButtons) {
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    auto* screen = Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
    screen->OpenScreen(0, 40, 1, 2, 0, {}, nullptr, FirebaseEventKeys::c_dailyevent_gift);
    ASSERT_TRUE(world->StepUntil([&] { return screen->IsCollectButtonReady(); }, 600));
    world->StepFor(0.6);  // the gifts' show and the buttons settle
    renderer->enabled = true;
    world->Step();

    const Engine::PixelBuffer& frame = software.Frame();
    ASSERT_EQ(frame.width(), width);
    const float scale = PopupScale(width, height);
    auto at = [&](float x, float y) {  // canvas units from the centre, y up
        return frame.At(static_cast<int>(width / 2 + x * scale), static_cast<int>(height / 2 - y * scale));
    };
    EXPECT_TRUE(Near(at(-100, 250), Engine::Rgba8{0x2f, 0x6f, 0xd6, 255}, 30)) << "the box's blue body";
    EXPECT_TRUE(Near(at(-200, -330), Engine::Rgba8{69, 184, 92, 255}, 30)) << "the green collect button";
    EXPECT_TRUE(Near(at(-200, -470), Engine::Rgba8{250, 194, 56, 255}, 30)) << "the gold double button";
    // Every label reads a text of the language, never the missing-key marker.
    for (Engine::Text* label : screen->gameObject()->GetComponentsInChildren<Engine::Text>(true)) {
        EXPECT_NE(label->GetText(), Manager::LocalizationManager::kNotExist) << label->gameObject()->Name();
    }
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("rewards-gift-box-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, GiftBoxScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

class OneTimeGiftScreenshotTest : public GiftBoxScreenshotTest {};

// The welcome gift's panel slid in with its title, the two counts and the collect button; kept
// as build/<dir>/artifacts/rewards-welcome-gift-<w>x<h>.png.
TEST_P(OneTimeGiftScreenshotTest, TheWelcomePanelSlidesInWithItsCountsAndButton) {
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    auto* screen = Engine::GameObject::Create("WelcomeGiftScreenManager")->AddComponent<WelcomeGiftScreenManager>();
    world->Step();
    screen->OpenScreen();
    world->StepFor(0.8);
    EXPECT_EQ(screen->Look().innerPanel->AnchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(screen->coinCountText->GetText(), std::to_string(screen->WelcomeGiftAmount()));
    renderer->enabled = true;
    world->Step();

    const Engine::PixelBuffer& frame = software.Frame();
    const float scale = PopupScale(width, height);
    auto at = [&](float x, float y) {
        return frame.At(static_cast<int>(width / 2 + x * scale), static_cast<int>(height / 2 - y * scale));
    };
    EXPECT_TRUE(Near(at(380, 0), Engine::Rgba8{250, 245, 235, 255}, 12)) << "the cream panel";
    EXPECT_TRUE(Near(at(-200, -320), Engine::Rgba8{69, 184, 92, 255}, 30)) << "the green collect button";
    EXPECT_TRUE(Near(frame.At(4, height / 2), Engine::Rgba8{10, 18, 41, 255}, 40)) << "the dim backdrop";
    EXPECT_TRUE(renderer->SaveFrame(
        (Artifacts() / ("rewards-welcome-gift-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, OneTimeGiftScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

class RewardedVideoScreenshotTest : public GiftBoxScreenshotTest {};

// The rewarded-video popup with its icon, text and watch button at the price; kept as
// build/<dir>/artifacts/rewards-rewarded-video-<w>x<h>.png.
TEST_P(RewardedVideoScreenshotTest, ThePopupOffersTheVideosCoins) {
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    auto* screen = Engine::GameObject::Create("RewardedVideoScreenManager")->AddComponent<ScreenManager::RewardedVideoScreenManager>();
    world->Step();
    screen->UpdateRewardedVideoPrice(25);
    screen->OpenScreen();
    world->StepFor(0.8);
    EXPECT_EQ(screen->watchVideoButtonText->GetText(), "Watch for 25 coins");
    renderer->enabled = true;
    world->Step();

    const Engine::PixelBuffer& frame = software.Frame();
    const float scale = PopupScale(width, height);
    auto at = [&](float x, float y) {
        return frame.At(static_cast<int>(width / 2 + x * scale), static_cast<int>(height / 2 - y * scale));
    };
    EXPECT_TRUE(Near(at(380, 0), Engine::Rgba8{250, 245, 235, 255}, 12)) << "the cream panel";
    EXPECT_TRUE(Near(at(-290, -340), Engine::Rgba8{69, 184, 92, 255}, 30)) << "the green watch button";
    EXPECT_TRUE(renderer->SaveFrame(
        (Artifacts() / ("rewards-rewarded-video-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, RewardedVideoScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{1024, 768}));

class RemoveAdsScreenshotTest : public GiftBoxScreenshotTest {};

// The start-ads notice slid in (the break picture, the note, continue and the close cross), and
// the remove-ads popup with its no-ads gift and purchase button; kept as
// build/<dir>/artifacts/rewards-start-ads-<w>x<h>.png and rewards-remove-ads-<w>x<h>.png.
TEST_P(RemoveAdsScreenshotTest, BothPanelsSlideInWithTheirButtons) {
    ASSERT_NO_FATAL_FAILURE(StartDrawing());
    auto* popup = Engine::GameObject::Create("RemoveAdsScreenManager")->AddComponent<ScreenManager::RemoveAdsScreenManager>();
    world->Step();
    const float scale = PopupScale(width, height);
    auto at = [&](float x, float y) {
        return software.Frame().At(static_cast<int>(width / 2 + x * scale), static_cast<int>(height / 2 - y * scale));
    };
    const std::string size = std::to_string(width) + "x" + std::to_string(height);

    popup->OpenScreenStartAdsPopUp(nullptr);
    world->StepFor(0.8);
    renderer->enabled = true;
    world->Step();
    renderer->enabled = false;
    EXPECT_TRUE(Near(at(-330, 0), Engine::Rgba8{250, 245, 235, 255}, 12)) << "the cream panel";
    EXPECT_TRUE(Near(at(-180, -340), Engine::Rgba8{69, 184, 92, 255}, 30)) << "the green continue button";
    // Above the cross's middle, between its arms: the button's red.
    EXPECT_TRUE(Near(at(380, 450), Engine::Rgba8{214, 77, 82, 255}, 30)) << "the red close button";
    EXPECT_TRUE(Near(software.Frame().At(4, height / 2), Engine::Rgba8{10, 18, 41, 255}, 40)) << "the dim backdrop";
    // A small phone's canvas has more units than pixels: the parked panel stays out of sight.
    EXPECT_TRUE(Near(at(0, height / 2 / scale - 20), Engine::Rgba8{10, 18, 41, 255}, 40)) << "the remove-ads panel waits above the screen";
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("rewards-start-ads-" + size + ".png")).string()));
    popup->CloseScreenStartAdsPopUp();
    world->StepFor(1.0);

    popup->OpenScreen();
    world->StepFor(0.8);
    renderer->enabled = true;
    world->Step();
    EXPECT_TRUE(Near(at(-200, -330), Engine::Rgba8{250, 194, 56, 255}, 30)) << "the gold purchase button";
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("rewards-remove-ads-" + size + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, RemoveAdsScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

}  // namespace
