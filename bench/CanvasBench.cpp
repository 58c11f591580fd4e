// A canvas with 500 elements, 50 labels and 200 running tweens at 1080x1920, headless: the
// frame update alone (goal: under 0.3 ms); update plus drawing with the software renderer and
// the real fonts, the labels laid out with the fonts' own metrics as in a window (goal: under
// 4 ms); clearing the frame; and saving it as a screenshot PNG, the fast way the game saves
// frames and libpng's default way beside it.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/FontMetrics.h"
#include "engine/ui/text/Text.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {
using namespace Engine;

constexpr int kWidth = 1080, kHeight = 1920;

// 50 panels of 9 images and one label each; 200 of the images fade and move for ever.
void BuildCanvas() {
    Screen::SetSize(kWidth, kHeight);
    GameObject* root = GameObject::CreateWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    int tweens = 0;
    for (int p = 0; p < 50; ++p) {
        GameObject* panel = GameObject::CreateWith<RectTransform>("Panel", root);
        auto* rect = static_cast<RectTransform*>(panel->transform());
        rect->SetSizeDelta({200, 120});
        rect->SetAnchoredPosition({float(p % 5) * 210 - 420, float(p / 5) * 130 - 600});
        panel->AddComponent<CanvasGroup>();
        for (int i = 0; i < 9; ++i) {
            GameObject* tile = GameObject::CreateWith<RectTransform>("Tile", panel);
            auto* tileRect = static_cast<RectTransform*>(tile->transform());
            tileRect->SetSizeDelta({20, 20});
            tileRect->SetAnchoredPosition({float(i) * 22 - 90, 0});
            auto* image = tile->AddComponent<Image>();
            image->color = {0.2f, 0.5f, 0.9f, 1};
            if (tweens < 200) {
                TweenFade(image, 0.2f, 1.0f + float(i) * 0.1f).SetLoops(-1, LoopType::Yoyo);
                TweenAnchorPosY(tileRect, 30, 0.8f).SetLoops(-1, LoopType::Yoyo);
                tweens += 2;
            }
        }
        GameObject* label = GameObject::CreateWith<RectTransform>("Label", panel);
        static_cast<RectTransform*>(label->transform())->SetSizeDelta({200, 40});
        label->AddComponent<Text>()->SetText("Level " + std::to_string(p + 1));
    }
}

void BM_CanvasUpdate(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    BuildCanvas();
    world.StepFrames(3);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_CanvasUpdate)->Unit(benchmark::kMicrosecond);

// The fonts, found as the game finds them; the labels measured with them while it runs. The
// metrics belong to the world they are installed in, so a world comes first.
struct RealFonts {
    std::shared_ptr<FontLibrary> library = FontLibrary::Create();
    RealFonts() {
        if (!library) return;
        auto metrics = std::make_shared<TtfFontMetrics>(library);
        Text::SetMetricsProvider([metrics](std::string_view) { return metrics; });
    }
    ~RealFonts() { Text::SetMetricsProvider(nullptr); }
};

void BM_CanvasUpdateAndDraw(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    RealFonts fonts;
    if (!fonts.library) {
        state.SkipWithError("no fonts (install fonts-noto-core or set LEXORA_FONT_DIR)");
        return;
    }
    if (FontMetrics::Resolve("") == FontMetrics::Default()) {
        state.SkipWithError("the labels are laid out without the fonts' metrics");
        return;
    }
    SoftwareRenderer software;
    FrameRenderer renderer(software, fonts.library);
    BuildCanvas();
    world.StepFrames(3);
    for (auto _ : state) world.Step();
    const FrameStats& stats = renderer.LastFrameStats();
    state.counters["graphics"] = stats.graphics;
    state.counters["glyphs"] = stats.glyphs;
    if (stats.glyphs == 0) state.SkipWithError("the labels drew no glyphs");
}
BENCHMARK(BM_CanvasUpdateAndDraw)->Unit(benchmark::kMillisecond);

// Clearing a phone-sized frame, as each drawn frame starts.
void BM_ClearFrame(benchmark::State& state) {
    SoftwareRenderer software;
    software.BeginFrame(kWidth, kHeight);
    for (auto _ : state) {
        software.Clear({0.12f, 0.12f, 0.14f, 1});
        benchmark::DoNotOptimize(software.Frame().data());
    }
}
BENCHMARK(BM_ClearFrame)->Unit(benchmark::kMillisecond);

// The drawn canvas saved as a PNG.
void SaveDrawnFrame(benchmark::State& state, PngCompression compression) {
    Log::SetConsoleEnabled(false);
    World world;
    RealFonts fonts;
    SoftwareRenderer software;
    FrameRenderer renderer(software, fonts.library);
    BuildCanvas();
    world.StepFrames(3);
    const PixelBuffer frame = software.ReadPixels();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / fmt::format("lexora-canvas-bench-{}.png", getpid());
    std::string error;
    for (auto _ : state) {
        if (!Png::Save(frame, path.string(), &error, compression)) {
            state.SkipWithError(error.c_str());
            break;
        }
    }
    std::error_code ec;
    state.counters["file_kB"] = static_cast<double>(std::filesystem::file_size(path, ec)) / 1e3;
    std::filesystem::remove(path, ec);
}

void BM_SaveScreenshot(benchmark::State& state) { SaveDrawnFrame(state, PngCompression::Fast); }
BENCHMARK(BM_SaveScreenshot)->Unit(benchmark::kMillisecond);

void BM_SaveScreenshotSmallest(benchmark::State& state) { SaveDrawnFrame(state, PngCompression::Small); }
BENCHMARK(BM_SaveScreenshotSmallest)->Unit(benchmark::kMillisecond);

}  // namespace
