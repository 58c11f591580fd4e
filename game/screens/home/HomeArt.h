#pragma once
// The home-side screens' colours, pictures and small building helpers, kept in one place. The
// pictures under assets/Home/ are white shapes tinted by these colours.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/media/ResolutionFitter.h"
#include "game/screens/home/FitToParent.h"

#include <string>

namespace Home {

namespace Palette {
inline constexpr Engine::Color Backdrop{0.36f, 0.33f, 0.52f, 1.0f};        // the board's backdrop
inline constexpr Engine::Color Panel{0.98f, 0.96f, 0.92f, 1.0f};
inline constexpr Engine::Color Row{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color RowSelected{0.26f, 0.62f, 0.44f, 1.0f};
inline constexpr Engine::Color PrimaryButton{0.98f, 0.62f, 0.18f, 1.0f};  // play, confirm
inline constexpr Engine::Color HardButton{0.84f, 0.24f, 0.30f, 1.0f};     // play on a hard level
inline constexpr Engine::Color SecondaryButton{0.36f, 0.33f, 0.62f, 1.0f};
inline constexpr Engine::Color CloseButton{0.84f, 0.30f, 0.32f, 1.0f};
inline constexpr Engine::Color TextOnLight{0.13f, 0.16f, 0.30f, 1.0f};   // the plate's letter colour
inline constexpr Engine::Color TextOnDark{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Engine::Color Title{1.0f, 0.85f, 0.35f, 1.0f};
inline constexpr Engine::Color Muted{0.45f, 0.45f, 0.58f, 1.0f};           // small print on a panel
inline constexpr Engine::Color Dim{0.10f, 0.09f, 0.20f, 0.55f};            // behind a panel
inline constexpr Engine::Color Badge{0.90f, 0.22f, 0.28f, 1.0f};           // counts on a button
inline constexpr Engine::Color Warning{0.98f, 0.62f, 0.18f, 1.0f};
}  // namespace Palette

namespace Art {
inline constexpr const char* Pill = "Home/pill.svg";
inline constexpr const char* Panel = "Home/panel.svg";
inline constexpr const char* Round = "Home/round.svg";
inline constexpr const char* Sky = "Home/sky_summer.svg";
inline constexpr const char* SkySpring = "Home/sky_spring.svg";
inline constexpr const char* SkySummer = "Home/sky_summer.svg";
inline constexpr const char* SkyFall = "Home/sky_fall.svg";
inline constexpr const char* SkyWinter = "Home/sky_winter.svg";
inline constexpr const char* Cloud = "Home/cloud.svg";
inline constexpr const char* SettingsOn = "Home/toggle_on.svg";
inline constexpr const char* SettingsOff = "Home/toggle_off.svg";
inline constexpr const char* MusicOn = "Home/music_on.svg";
inline constexpr const char* MusicOff = "Home/music_off.svg";
inline constexpr const char* SoundOn = "Home/sound_on.svg";
inline constexpr const char* SoundOff = "Home/sound_off.svg";
inline constexpr const char* HapticOn = "Home/haptic_on.svg";
inline constexpr const char* HapticOff = "Home/haptic_off.svg";
inline constexpr const char* NotiOn = "Home/bell_on.svg";
inline constexpr const char* NotiOff = "Home/bell_off.svg";
inline constexpr const char* Gear = "Home/gear.svg";
inline constexpr const char* Trophy = "Home/trophy.svg";
inline constexpr const char* Avatar = "Home/avatar.svg";
inline constexpr const char* Crown = "Home/crown.svg";
inline constexpr const char* Wheel = "Home/wheel.svg";
inline constexpr const char* Video = "Home/video.svg";
inline constexpr const char* Calendar = "Home/calendar.svg";
inline constexpr const char* Watch = "Home/watch.svg";
inline constexpr const char* Hand = "Home/hand.svg";
inline constexpr const char* NoSignal = "Home/no_signal.svg";
inline constexpr const char* Coin = "Gifts/Coin.svg";
inline constexpr const char* Plane = "Home/plane.svg";
inline constexpr const char* StarOn = "Home/star_on.svg";
inline constexpr const char* StarOff = "Home/star_off.svg";
}  // namespace Art

inline Engine::RectTransform* RectOf(Engine::GameObject* object) {
    return static_cast<Engine::RectTransform*>(object->transform());
}

// A child filling its parent, inset by the offsets.
inline Engine::GameObject* Stretched(const char* name, Engine::GameObject* parent, Engine::Vector2 offsetMin,
                                     Engine::Vector2 offsetMax) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    Engine::RectTransform* rect = RectOf(object);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
    return object;
}

inline Engine::GameObject* Anchored(const char* name, Engine::GameObject* parent, Engine::Vector2 anchorMin,
                                    Engine::Vector2 anchorMax, Engine::Vector2 size, Engine::Vector2 position) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, parent);
    Engine::RectTransform* rect = RectOf(object);
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

inline Engine::Text* AddLabel(Engine::GameObject* object, const std::string& text, float size, Engine::Color color) {
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(text);
    label->fontSize = size;
    label->alignment = Engine::TextAlignment::MiddleCenter;
    label->color = color;
    return label;
}

// A tinted picture on `object`; it lets taps through unless `taps`.
inline Engine::Image* AddImage(Engine::GameObject* object, const char* sprite, Engine::Color color, bool taps = false) {
    auto* image = object->AddComponent<Engine::Image>();
    if (sprite) image->sprite = sprite;
    image->color = color;
    image->raycastTarget = taps;
    return image;
}

// A label of `size` placed at `at` from `anchor` in `parent`, letting taps through; with a `key`
// its text follows the language.
inline Engine::Text* AnchoredLabel(Engine::GameObject* parent, const char* name, Engine::Vector2 anchor, Engine::Vector2 size,
                                   Engine::Vector2 at, float font, Engine::Color color, const char* key = nullptr) {
    Engine::Text* text = AddLabel(Anchored(name, parent, anchor, anchor, size, at), "", font, color);
    text->raycastTarget = false;
    if (key) LocalizedText::Bind(text, key);
    return text;
}

// A round red close button at the top-right corner of a panel.
inline Engine::Button* AddCloseButton(Engine::GameObject* panel) {
    Engine::GameObject* close = Anchored("CloseButton", panel, {1, 1}, {1, 1}, {110, 110}, {-10, -10});
    auto* image = close->AddComponent<Engine::Image>();
    image->sprite = Art::Round;
    image->color = Palette::CloseButton;
    auto* button = close->AddComponent<Engine::Button>();
    AddLabel(Stretched("Label", close, {0, 0}, {0, 0}), "X", 56, Palette::TextOnDark);
    return button;
}

// A pill-shaped button whose label shows a translation key's text.
inline Engine::Button* AddPillButton(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor, Engine::Vector2 size,
                                     Engine::Vector2 position, Engine::Color color, const char* labelKey, float fontSize) {
    Engine::GameObject* object = Anchored(name, parent, anchor, anchor, size, position);
    auto* image = object->AddComponent<Engine::Image>();
    image->sprite = Art::Pill;
    image->color = color;
    auto* button = object->AddComponent<Engine::Button>();
    Engine::GameObject* label = Stretched("Label", object, {0, 0}, {0, 0});
    AddLabel(label, "", fontSize, Palette::TextOnDark);
    label->AddComponent<LocalizedText>()->key = labelKey;
    return button;
}

// The scaler every home-side canvas uses: a 1080x1920 reference that a phone matches by width
// and height, while a tablet or a landscape screen fits it whole (the resolution fitter), so a
// layout made for the reference keeps its spacing at every shape.
inline void AddPhoneScaler(Engine::GameObject* root) {
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<ResolutionFitter>();
}

// Where a sky cut to a landscape (or tablet) screen lies: the horizon stays in view (the hills
// or trees under the title, the ground under the play button) and the sun or the moon lies
// above the screen, so the title never sits on it.
inline constexpr float kSkyLandscapeAlign = 0.2f;

// The sky picture covering the screen in its own shape, lying where home's does: a screen over
// home fades in over the same picture rather than a shifted copy of it.
inline Engine::Image* AddSkyBackground(Engine::GameObject* parent, const char* sprite = Art::Sky) {
    Engine::GameObject* sky = Stretched("Sky", parent, {0, 0}, {0, 0});
    sky->AddComponent<CoverParent>()->landscapeAlign = kSkyLandscapeAlign;
    auto* image = sky->AddComponent<Engine::Image>();
    image->sprite = sprite;
    return image;
}

}  // namespace Home
