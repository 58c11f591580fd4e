#pragma once
// The race views' pictures and colours, in the home screens' palette, and the small parts the
// race and avatar event buttons share: a round side button with its progress ring, badge and
// time label.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/screens/home/HomeArt.h"

namespace NestQuest {

namespace Art {
inline constexpr const char* Bird = "NestQuest/bird.svg";
inline constexpr const char* BirdBody = "NestQuest/bird_body.svg";  // the bird without its wing
inline constexpr const char* BirdWing = "NestQuest/bird_wing.svg";
inline constexpr const char* EggTop = "NestQuest/egg_top.svg";
inline constexpr const char* EggBottom = "NestQuest/egg_bottom.svg";
inline constexpr const char* Nest = "NestQuest/nest.svg";
inline constexpr const char* Egg = "NestQuest/egg.svg";
inline constexpr const char* Flag = "NestQuest/flag.svg";
}  // namespace Art

namespace Palette {
inline constexpr Engine::Color Ring{0.26f, 0.62f, 0.44f, 1.0f};
inline constexpr Engine::Color RingBack{0.13f, 0.16f, 0.30f, 0.55f};
inline constexpr Engine::Color Glow{1.0f, 0.85f, 0.35f, 0.55f};
inline constexpr Engine::Color Track{0.36f, 0.33f, 0.62f, 0.35f};
inline constexpr Engine::Color OwnRow{1.0f, 0.93f, 0.72f, 1.0f};
inline constexpr Engine::Color Gold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr Engine::Color Silver{0.78f, 0.80f, 0.86f, 1.0f};
inline constexpr Engine::Color Bronze{0.80f, 0.52f, 0.30f, 1.0f};
inline constexpr Engine::Color Medal[5] = {Gold, Silver, Bronze, {0.55f, 0.62f, 0.80f, 1}, {0.55f, 0.62f, 0.80f, 1}};
}  // namespace Palette

// How far a side button's time or claim line hangs under its 170-unit disc.
inline constexpr float kSideButtonLabelBelow = 33;

// The parts of a side-column event button.
struct SideButtonParts {
    Engine::GameObject* root = nullptr;
    Engine::Button* button = nullptr;
    Engine::Image* ring = nullptr;       // radial fill
    Engine::Image* icon = nullptr;
    Engine::GameObject* glow = nullptr;  // highlight behind the button
    Engine::GameObject* badge = nullptr;
    Engine::Text* badgeText = nullptr;
    Engine::Text* timeText = nullptr;
    Engine::Text* plusText = nullptr;
};

// A round 170-unit button with a progress ring, an icon, a badge at its top right, a time
// label under it and a "+n" label over it, at `position` from its anchor.
inline SideButtonParts MakeSideButton(const char* name, Engine::GameObject* parent, Engine::Vector2 anchor,
                                      Engine::Vector2 position, const char* icon, Engine::Color iconColor) {
    SideButtonParts p;
    p.root = Home::Anchored(name, parent, anchor, anchor, {170, 170}, position);
    p.glow = Home::Stretched("HighLight", p.root, {-26, -26}, {26, 26});
    auto* glow = p.glow->AddComponent<Engine::Image>();
    glow->sprite = Home::Art::Round;
    glow->color = Palette::Glow;
    glow->raycastTarget = false;
    p.glow->SetActive(false);
    auto* back = p.root->AddComponent<Engine::Image>();
    back->sprite = Home::Art::Round;
    back->color = Palette::RingBack;
    p.button = p.root->AddComponent<Engine::Button>();
    Engine::GameObject* ringObject = Home::Stretched("Slider", p.root, {0, 0}, {0, 0});
    p.ring = ringObject->AddComponent<Engine::Image>();
    p.ring->sprite = Home::Art::Round;
    p.ring->color = Palette::Ring;
    p.ring->type = Engine::Image::Type::Filled;
    p.ring->fillMethod = Engine::Image::FillMethod::Radial360;
    p.ring->fillAmount = 0;
    p.ring->raycastTarget = false;
    Engine::GameObject* face = Home::Stretched("Face", p.root, {14, 14}, {-14, -14});
    auto* faceImage = face->AddComponent<Engine::Image>();
    faceImage->sprite = Home::Art::Round;
    faceImage->color = Home::Palette::Panel;
    faceImage->raycastTarget = false;
    Engine::GameObject* iconObject = Home::Stretched("Icon", face, {16, 16}, {-16, -16});
    p.icon = iconObject->AddComponent<Engine::Image>();
    p.icon->sprite = icon;
    p.icon->color = iconColor;
    p.icon->raycastTarget = false;
    p.badge = Home::Anchored("Badge", p.root, {1, 1}, {1, 1}, {76, 76}, {-6, -6});
    auto* badgeImage = p.badge->AddComponent<Engine::Image>();
    badgeImage->sprite = Home::Art::Round;
    badgeImage->color = Home::Palette::Badge;
    badgeImage->raycastTarget = false;
    p.badgeText = Home::AddLabel(Home::Stretched("Text", p.badge, {0, 0}, {0, 0}), "", 38, Home::Palette::TextOnDark);
    p.badgeText->raycastTarget = false;
    p.badge->SetActive(false);
    Engine::GameObject* time = Home::Anchored("Time", p.root, {0.5f, 0}, {0.5f, 0}, {230, 58}, {0, -4});
    auto* timeBack = time->AddComponent<Engine::Image>();
    timeBack->sprite = Home::Art::Pill;
    timeBack->color = Home::Palette::SecondaryButton;
    timeBack->raycastTarget = false;
    p.timeText = Home::AddLabel(Home::Stretched("Text", time, {8, 0}, {-8, 0}), "", 30, Home::Palette::TextOnDark);
    p.timeText->raycastTarget = false;
    p.plusText = Home::AddLabel(Home::Anchored("PlusText", p.root, {0.5f, 1}, {0.5f, 1}, {160, 70}, {0, 40}), "", 52,
                                Home::Palette::Title);
    p.plusText->raycastTarget = false;
    p.plusText->color.a = 0;
    return p;
}

}  // namespace NestQuest
