// A canvas with 500 elements and 200 running tweens, headless: the frame update alone (goal:
// under 0.3 ms), and update plus drawing with the software renderer.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {
using namespace Engine;

// 50 panels of 9 images and one label each; 200 of the images fade and move for ever.
void BuildCanvas() {
    Screen::SetSize(1080, 1920);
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

void BM_CanvasUpdateAndDraw(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    World world;
    SoftwareRenderer software;
    FrameRenderer renderer(software, nullptr);
    BuildCanvas();
    world.StepFrames(3);
    for (auto _ : state) world.Step();
}
BENCHMARK(BM_CanvasUpdateAndDraw)->Unit(benchmark::kMillisecond);

}  // namespace
