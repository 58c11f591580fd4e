#pragma once
// The offer wall's pictures (vector art in the home screen's palette, assets/OfferWall/) and
// the small text helper its screens share.

#include "engine/core/GameObject.h"
#include "game/screens/home/FitToParent.h"

#include <string>

namespace Lexora::Almedia::UI::OfferWallArt {

inline constexpr const char* Badge = "OfferWall/badge.svg";
inline constexpr const char* Link = "OfferWall/link.svg";
inline constexpr const char* Cash = "OfferWall/cash.svg";
inline constexpr const char* Button = "OfferWall/button.svg";

// The looked-up text with every "{0}" replaced by `value`.
inline std::string Fill(std::string text, const std::string& value) {
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

// A panel laid out for a tall phone stays whole on shorter screens, clear of the currency bar
// at the top.
inline constexpr float kPanelMargin = 150;
inline void FitPanel(Engine::GameObject* panel) {
    Home::FitInside(panel);
    if (auto* fit = panel->GetComponent<Home::FitToParent>()) fit->margin = kPanelMargin;
}

}  // namespace Lexora::Almedia::UI::OfferWallArt
