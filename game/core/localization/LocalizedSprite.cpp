/*
 * Resolves the selected locale to a sprite path, on enabling and at each locale change, and passes
 * it to the target and to listeners only when it differs from the last one.
 */
#include "game/core/localization/LocalizedSprite.h"

#include "game/core/localization/LocalizationSettings.h"

namespace Lexora {

void LocalizedSprite::OnEnable() {
    subscription_ = LocalizationSettings::SelectedLocaleChanged().Subscribe([this](const Locale&) { Refresh(); });
    // The event reports only later changes, so a locale selected earlier is applied here.
    if (LocalizationSettings::SelectedLocale()) Refresh();
}

void LocalizedSprite::OnDisable() { subscription_.Reset(); }

void LocalizedSprite::Refresh() {
    const Locale* locale = LocalizationSettings::SelectedLocale();
    std::string sprite = fallbackSprite;
    if (locale) {
        if (auto it = spritesByLocale.find(locale->code); it != spritesByLocale.end()) sprite = it->second;
    }
    // applied_ lets the first result through even if it equals the initial, empty current_.
    if (applied_ && sprite == current_) return;
    applied_ = true;
    current_ = sprite;
    if (target) target->sprite = sprite;
    std::string copy = sprite;
    spriteChanged_.Invoke(copy);
}

}  // namespace Lexora
