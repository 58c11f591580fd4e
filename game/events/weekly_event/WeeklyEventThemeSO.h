#pragma once
// The look of one weekly-event theme: the pop-up's band, the collectable with its disc and its
// scale in the pop-up, its sprite in the texts, the size of the button's picture, and the
// parts of the butterfly the board's tiles flap. Themes are data assets shipped with the game
// (assets/Events/Themes/, drawn by tools/events/make_themes.py), reached by asset id and
// loaded on demand; the controller picks one by the remote theme number.

#include "engine/async/Task.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace WeeklyEvent {

struct WeeklyEventThemeSO {
    std::string name;
    std::string PopupBGSprite;
    std::string CollectableSprite;
    std::string CollectableBGSprite;
    float CollectableScale = 1.0f;
    // The collectable's sprite name in the texts ("<sprite name=" + this + ">").
    std::string spriteFontAssetIndex;
    Engine::Vector2 EventButtonSize{92, 92};
    std::string LeftWingSprite;
    std::string RightWingSprite;
    std::string BodySprite;
};

// A reference by asset id to a theme that is loaded when asked for.
class AssetReferenceWeeklyEventThemeSO {
public:
    std::string assetId;

    // Loads the theme on a later frame. Fails (the task carries the error) when the id names
    // no theme or a picture of the theme is missing from the assets.
    Engine::Task<std::optional<WeeklyEventThemeSO>> LoadAssetAsync() const;
};

// The themes the game ships with.
class WeeklyEventThemes {
public:
    // The theme shown when the remote one cannot be loaded.
    static const WeeklyEventThemeSO& Generic();
    // The selectable themes in remote-number order (number n is entry n - 1).
    static std::vector<AssetReferenceWeeklyEventThemeSO> References();
    static const WeeklyEventThemeSO* Find(const std::string& assetId);
};

}  // namespace WeeklyEvent
