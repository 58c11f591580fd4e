/*
 * Opens the gift box screen in a stepped world, renders one frame in software and compares three
 * sampled pixels with the colours expected there. The test body runs once per screen size, and the
 * sampling helper turns canvas positions into pixels, so the same three points serve each size.
 * Texts and fonts are set up before the screen opens, and drawing stays off until the animations
 * have settled.
 */
#include "engine/core/GameObject.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Screen.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace RewardTest;

// The tolerance is inclusive and applies to each colour channel by itself; alpha is not compared.
// With 30, a red of 0x2f (47) accepts 17 to 77.
bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The folder is a sibling of the temp folder, not a child: a base of out/tmp gives out/artifacts.
// An existing folder is fine for create_directories, so each run can call this.
fs::path Artifacts() {
    const char* base = std::getenv("LEXORA_TEST_TMP");
    fs::path folder = fs::path(base ? base : fs::temp_directory_path().string()).parent_path() / "artifacts";
    fs::create_directories(folder);
    return folder;
}

class GiftBoxScreenshotTest : public RewardRig, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The gift box with coins, a hammer and a bulb, its buttons up, drawn headless; the frame is
// kept as build/<dir>/artifacts/rewards-gift-box-<w>x<h>.png.
TEST_P(GiftBoxScreenshotTest, TheOpenBoxShowsItsGiftsAndBothButtons) {
    const auto [width, height] = GetParam();
    Engine::Screen::SetSize(width, height);
    auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
    texts->ChangeLanguage("en");
    std::shared_ptr<Engine::FontLibrary> fonts = Engine::FontLibrary::Create();
    ASSERT_TRUE(fonts) << "Noto fonts must be installed (scripts/setup)";
    Engine::SoftwareRenderer software;
    Engine::FrameRenderer renderer(software, fonts);
    auto* screen = Engine::GameObject::Create("GenericGiftBoxScreenManager")->AddComponent<GenericGiftBoxScreenManager>();
    screen->OpenScreen(0, 40, 1, 2, 0, {}, nullptr, FirebaseEventKeys::c_dailyevent_gift);
    // Only the last step's picture matters, so the frames of the opening animation are not drawn;
    // the single step after re-enabling produces the one that is sampled.
    renderer.enabled = false;
    ASSERT_TRUE(world->StepUntil([&] { return screen->IsCollectButtonReady(); }, 600));
    world->StepFor(0.6);  // the gifts' show and the buttons settle
    renderer.enabled = true;
    world->Step();

    const Engine::PixelBuffer& frame = software.Frame();
    ASSERT_EQ(frame.width(), width);
    // The canvas scaler matches width and height halfway: the geometric mean of both ratios.
    const float scale = std::sqrt((width / 1080.0f) * (height / 1920.0f));
    // Pixel rows grow downwards, hence the minus for y. At 360x640 the scale is 1/3, so (-100,
    // 250) reads column 180 - 33.3, cut to 146, and row 320 - 83.3, cut to 236.
    auto at = [&](float x, float y) {  // canvas units from the centre, y up
        return frame.At(static_cast<int>(width / 2 + x * scale), static_cast<int>(height / 2 - y * scale));
    };
    EXPECT_TRUE(Near(at(-100, 250), Engine::Rgba8{0x2f, 0x6f, 0xd6, 255}, 30)) << "the box's blue body";
    EXPECT_TRUE(Near(at(-200, -330), Engine::Rgba8{69, 184, 92, 255}, 30)) << "the green collect button";
    EXPECT_TRUE(Near(at(-200, -470), Engine::Rgba8{250, 194, 56, 255}, 30)) << "the gold double button";
    // The colour checks above are EXPECTs, so a wrong colour still reaches this line and leaves a
    // picture to look at.
    EXPECT_TRUE(renderer.SaveFrame((Artifacts() / ("rewards-gift-box-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
}

// The first size gives a scale of 1 and the second 1/3, both with equal ratios. Only 1024x768 has
// differing ones, 0.948 and 0.4, whose geometric mean is about 0.616, so it is the case that
// exercises the square root.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, GiftBoxScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

}  // namespace
