#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureLibrary.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/core/media/RotateAndShine.h"
#include "platform/content/AddressableContent.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;
using Engine::GameObject;
using Engine::RectTransform;

fs::path TestTmp() {
    const char* base = std::getenv("LEXORA_TEST_TMP");
    return fs::path(base ? base : fs::temp_directory_path().string());
}

bool Near(Engine::Rgba8 a, Engine::Rgba8 b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The gameplay background of a downloaded section with a shining decoration on it, drawn
// headless by the software renderer; the frame is kept as build/<dir>/artifacts/.
TEST(BackgroundScreenshot, ADownloadedBackgroundAndADecorationAreDrawnHeadless) {
    constexpr int kWidth = 270, kHeight = 480;
    Engine::World world;
    Engine::Screen::SetSize(kWidth, kHeight);
    // The game's own content folder, with a cache of this test's own.
    Platform::Content::ContentSettings settings;
    settings.cacheFolder = (TestTmp() / ("screenshot-cache-" + std::to_string(getpid()))).string();
    fs::remove_all(settings.cacheFolder);
    Platform::Content::AddressableContent::Install(std::make_unique<Platform::Content::AddressableContent>(settings));

    Engine::Task<std::optional<std::string>> loading =
        Lexora::RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync("city_4_section_5");
    world.StepUntil([&] { return loading.IsCompleted(); }, 600);
    ASSERT_TRUE(loading.Result().has_value()) << "the background downloads from the content folder";

    Engine::SoftwareRenderer software;
    Engine::FrameRenderer renderer(software, nullptr);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("GameplayCanvas");
    canvas->AddComponent<Engine::Canvas>();
    GameObject* background = GameObject::CreateWith<RectTransform>("Background", canvas);
    static_cast<RectTransform*>(background->transform())->Stretch();
    background->AddComponent<Engine::Image>()->sprite = *loading.Result();

    GameObject* shine = GameObject::CreateWith<RectTransform>("Shine", canvas, false);
    auto* shineRect = static_cast<RectTransform*>(shine->transform());
    shineRect->SetSizeDelta({96, 96});
    shineRect->SetAnchoredPosition({-50, 120});
    shine->AddComponent<Engine::Image>()->sprite = "Decorations/Shine";
    shine->AddComponent<RotateAndShine>();
    shine->SetActive(true);
    renderer.enabled = false;  // a headless run draws only the frame it keeps
    world.StepFor(1.5);        // past the shine's fade-in
    renderer.enabled = true;
    world.Step();

    // Pixels counted from the top-left, as the frame is stored.
    const Engine::PixelBuffer& frame = software.Frame();
    ASSERT_EQ(frame.width(), kWidth);
    ASSERT_EQ(frame.height(), kHeight);
    std::optional<Engine::PixelBuffer> picture =
        Engine::TextureLibrary::DecodeFile(Engine::Resources::Locate("Content/city_4_section_5", {".png", ".svg"}));
    ASSERT_TRUE(picture);
    // Flat parts of the picture: high in the sky, and the ground at the bottom corner.
    for (auto [x, y] : {std::pair{20, 12}, std::pair{250, 30}, std::pair{10, 470}}) {
        const Engine::Rgba8 expected = picture->At(x * picture->width() / kWidth, y * picture->height() / kHeight);
        EXPECT_TRUE(Near(frame.At(x, y), expected, 10))
            << "(" << x << ", " << y << ") shows the background's own colour";
    }
    // The shine's centre, 50 px left of and 120 px above the screen's centre: its white core.
    const Engine::Rgba8 core = frame.At(kWidth / 2 - 50, kHeight / 2 - 120);
    EXPECT_TRUE(Near(core, Engine::Rgba8{255, 255, 255, 255}, 12))
        << int(core.r) << "," << int(core.g) << "," << int(core.b);
    const Engine::Rgba8 sky =
        picture->At((kWidth / 2 - 50) * picture->width() / kWidth, (kHeight / 2 - 120) * picture->height() / kHeight);
    EXPECT_FALSE(Near(core, sky, 30)) << "the decoration covers the sky there";

    const fs::path artifacts = TestTmp().parent_path() / "artifacts";
    fs::create_directories(artifacts);
    EXPECT_TRUE(renderer.SaveFrame((artifacts / "media-background-and-decoration.png").string()));
    fs::remove_all(settings.cacheFolder);
}

}  // namespace
