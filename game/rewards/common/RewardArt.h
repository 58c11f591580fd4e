#pragma once
// The reward screens' shared pieces of look: plain UI objects, labels, the reward icons and a
// gift item built with its icon and count. The pictures are under assets/Gifts/.

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/rewards/common/GiftRules.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace Rewards::Art {

inline constexpr Engine::Color kBackdrop{0.04f, 0.07f, 0.16f, 0.82f};
inline constexpr Engine::Color kPanel{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color kTextOnLight{0.13f, 0.16f, 0.30f, 1.0f};
inline constexpr Engine::Color kTitle{1.0f, 0.85f, 0.35f, 1.0f};
inline constexpr Engine::Color kCollectGreen{0.27f, 0.72f, 0.36f, 1};
inline constexpr Engine::Color kDoubleGold{0.98f, 0.76f, 0.22f, 1};
inline constexpr Engine::Color kCloseRed{0.84f, 0.30f, 0.32f, 1.0f};
inline constexpr const char* kPanelSprite = "Home/panel.svg";
inline constexpr const char* kPillSprite = "Home/pill.svg";
inline constexpr const char* kRoundSprite = "Home/round.svg";

// A screen height in canvas units, at least: panels parked this far (or twice) above the
// middle are off screen on small screens too, where the canvas has more units than pixels.
inline float ScreenHeightInUnits() { return std::max(static_cast<float>(Engine::Screen::Height()), 1920.0f); }

// A reward popup's full-screen canvas under its owner: scaled from the 1080x1920 reference
// between width and height, with a group that fades it.
struct PopupCanvas {
    Engine::GameObject* root = nullptr;
    Engine::Canvas* canvas = nullptr;
    Engine::CanvasGroup* group = nullptr;
};
inline PopupCanvas MakePopupCanvas(const char* name, Engine::GameObject* owner) {
    PopupCanvas made;
    made.root = Engine::GameObject::CreateWith<Engine::RectTransform>(name, owner);
    made.canvas = made.root->AddComponent<Engine::Canvas>();
    auto* scaler = made.root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    // Laid out for a tall screen: a screen held sideways shows the whole reference height, so
    // nothing below the middle reaches the bottom edge or the banner.
    if (Engine::Screen::Width() > Engine::Screen::Height()) scaler->screenMatchMode = Engine::CanvasScaler::ScreenMatchMode::Expand;
    made.group = made.root->AddComponent<Engine::CanvasGroup>();
    return made;
}

inline Engine::RectTransform* Rect(Engine::GameObject* object) { return static_cast<Engine::RectTransform*>(object->transform()); }

inline Engine::GameObject* MakeUi(const char* name, Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    Rect(object)->SetSizeDelta(size);
    Rect(object)->SetAnchoredPosition(position);
    return object;
}

inline Engine::Text* MakeLabel(Engine::GameObject* parent, Engine::Vector2 size, Engine::Vector2 position, float fontSize,
                               Engine::Color color = Engine::Color::White()) {
    auto* text = MakeUi("Text", parent, size, position)->AddComponent<Engine::Text>();
    text->fontSize = fontSize;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

inline const char* IconOf(GiftKind kind) {
    switch (kind) {
        case GiftKind::Coin: return "Gifts/Coin";
        case GiftKind::Diamond: return "Gifts/Diamond";
        case GiftKind::Bulb: return "Gifts/Bulb";
        case GiftKind::Hammer: return "Gifts/Hammer";
        case GiftKind::Parachute: return "Gifts/Parachute";
        case GiftKind::Star: return "Gifts/Star";
        case GiftKind::NoAds: return "Gifts/NoAds";
    }
    return "";
}

// A gift item with its icon and its count below it; under a canvas when `parent` is in one.
template <typename T>
Engine::Ref<T> MakeGiftItem(Engine::GameObject* parent, const char* name, Engine::Vector2 position = {0, 0}) {
    Engine::GameObject* object = MakeUi(name, parent, {200, 200}, position);
    T* item = object->AddComponent<T>();
    auto* icon = object->AddComponent<Engine::Image>();
    icon->sprite = IconOf(item->Kind());
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    Engine::Text* count = MakeLabel(object, {240, 80}, {0, -130}, 64);
    item->countText = Engine::Ref<Engine::Text>(count);
    return Engine::Ref<T>(item);
}

// A pill-shaped button with a localized label.
inline Engine::Button* MakeButton(const char* name, Engine::GameObject* parent, Engine::Vector2 position, Engine::Color color,
                                  const char* textKey, Engine::Vector2 size = {460, 130}) {
    Engine::GameObject* object = MakeUi(name, parent, size, position);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = kPillSprite;
    image->color = color;
    auto* button = object->AddComponent<Engine::Button>();
    LocalizedText::Bind(MakeLabel(object, {size.x - 20, size.y - 20}, {0, 4}, 56), textKey);
    return button;
}

}  // namespace Rewards::Art
