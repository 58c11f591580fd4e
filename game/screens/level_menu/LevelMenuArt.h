#pragma once
// The level menu's and the travel book's colours and pictures, in the game's one palette:
// the same sky-blue backdrop, warm panel and orange action colour as the home screen. The
// pictures under assets/LevelMenu/ are white shapes tinted by these colours (the covers,
// stamps and section pictures are drawn by tools/levelmenu/make_menu_art.py).

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace LevelMenuArt {

namespace Palette {
inline constexpr Engine::Color Backdrop{0.36f, 0.33f, 0.52f, 1.0f};
inline constexpr Engine::Color Card{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color LockedCard{0.80f, 0.80f, 0.86f, 1.0f};
inline constexpr Engine::Color Action{0.98f, 0.62f, 0.18f, 1.0f};
inline constexpr Engine::Color Secondary{0.36f, 0.33f, 0.62f, 1.0f};
// The city name and texts on a light card (the menu's "blue" text colour).
inline constexpr Engine::Color BlueText{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr Engine::Color LightText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color LockShade{0.13f, 0.16f, 0.30f, 0.55f};
inline constexpr Engine::Color Paper{0.99f, 0.97f, 0.90f, 1.0f};
inline constexpr Engine::Color PaperEdge{0.78f, 0.66f, 0.48f, 1.0f};
inline constexpr Engine::Color Title{1.0f, 0.85f, 0.35f, 1.0f};
}  // namespace Palette

namespace Art {
inline constexpr const char* Panel = "Home/panel.svg";
inline constexpr const char* Pill = "Home/pill.svg";
inline constexpr const char* Round = "Home/round.svg";
inline constexpr const char* Lock = "LevelMenu/lock.svg";
inline constexpr const char* Chevron = "LevelMenu/chevron.svg";
inline constexpr const char* Play = "LevelMenu/play.svg";
inline constexpr const char* Arrow = "LevelMenu/arrow.svg";
inline constexpr const char* Ring = "Board/Ring.svg";
}  // namespace Art

// A child rect between two anchors, inset by the offsets (canvas units).
inline Engine::RectTransform* MakeRect(const char* name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                       Engine::Vector2 anchorMax, Engine::Vector2 offsetMin = {0, 0},
                                       Engine::Vector2 offsetMax = {0, 0}) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    auto* rect = static_cast<Engine::RectTransform*>(object->transform());
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return rect;
}

// A full-screen canvas root at the given drawing order, scaled from the 1080 x 1920 design and
// faded by its canvas group (which starts invisible).
inline Engine::CanvasGroup* MakeScreenCanvas(const char* name, int sortingOrder) {
    Engine::GameObject* root = Engine::GameObject::CreateWith<Engine::RectTransform>(name);
    root->AddComponent<Engine::Canvas>()->sortingOrder = sortingOrder;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    return group;
}

}  // namespace LevelMenuArt
