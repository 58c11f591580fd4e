/*
 * Builds the shipped themes once, in a fixed table, and looks them up by name. References gives
 * out only the names as asset ids; LoadAssetAsync later turns an id back into a theme through Find
 * and checks its pictures before returning a copy.
 */
#include "game/events/weekly_event/WeeklyEventThemeSO.h"

#include "engine/async/Tasks.h"
#include "engine/core/Resources.h"

#include <array>
#include <stdexcept>

namespace WeeklyEvent {
namespace {

// Derives the picture paths from the name, so luna gets Events/Themes/luna/body.svg; whether the
// files exist is checked only on loading. EventButtonSize keeps its default.
WeeklyEventThemeSO Butterfly(const char* name, const char* sprite, float scale) {
    const std::string folder = std::string("Events/Themes/") + name + "/";
    WeeklyEventThemeSO theme;
    theme.name = name;
    theme.PopupBGSprite = folder + "popup_bg.svg";
    theme.CollectableSprite = folder + "collectable.svg";
    theme.CollectableBGSprite = folder + "collectable_bg.svg";
    theme.CollectableScale = scale;
    theme.spriteFontAssetIndex = sprite;
    theme.LeftWingSprite = folder + "wing_left.svg";
    theme.RightWingSprite = folder + "wing_right.svg";
    theme.BodySprite = folder + "body.svg";
    return theme;
}

// The order matters: the first entry is the generic theme, and remote number 2 selects morpho. The
// table is static and constant, so references and pointers into it stay valid.
const std::array<WeeklyEventThemeSO, 4>& Shipped() {
    static const std::array<WeeklyEventThemeSO, 4> themes{
        Butterfly("monarch", "butterfly", 1.0f),
        Butterfly("morpho", "butterfly_blue", 1.05f),
        Butterfly("luna", "butterfly_green", 1.0f),
        Butterfly("rose", "butterfly_pink", 0.95f),
    };
    return themes;
}

}  // namespace

const WeeklyEventThemeSO& WeeklyEventThemes::Generic() { return Shipped()[0]; }

std::vector<AssetReferenceWeeklyEventThemeSO> WeeklyEventThemes::References() {
    std::vector<AssetReferenceWeeklyEventThemeSO> list;
    for (const WeeklyEventThemeSO& theme : Shipped()) list.push_back({theme.name});
    return list;
}

// Matches the exact name, including case, and returns null for an unknown id.
const WeeklyEventThemeSO* WeeklyEventThemes::Find(const std::string& assetId) {
    for (const WeeklyEventThemeSO& theme : Shipped())
        if (theme.name == assetId) return &theme;
    return nullptr;
}

Engine::Task<std::optional<WeeklyEventThemeSO>> AssetReferenceWeeklyEventThemeSO::LoadAssetAsync() const {
    // Copied before the wait, since the reference object may be gone when the task resumes.
    const std::string id = assetId;
    co_await Engine::Tasks::NextFrame();
    const WeeklyEventThemeSO* theme = WeeklyEventThemes::Find(id);
    if (!theme) throw std::runtime_error("no weekly event theme '" + id + "'");
    for (const std::string* picture : {&theme->PopupBGSprite, &theme->CollectableSprite, &theme->CollectableBGSprite,
                                       &theme->LeftWingSprite, &theme->RightWingSprite, &theme->BodySprite}) {
        if (Engine::Resources::Locate(*picture).empty()) throw std::runtime_error("weekly event theme '" + id + "' misses " + *picture);
    }
    co_return *theme;
}

}  // namespace WeeklyEvent
