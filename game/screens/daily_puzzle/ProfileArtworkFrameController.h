#pragma once
// One page of the profile's artwork detail: a collected month's artwork with the month as its
// label, the artwork's name and description (its text's first line, then the third line, a
// comma and the second line), and arrows to the neighbouring pages.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/system/DateTime.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <string>

namespace DailyPuzzle {

class ProfileArtworkFrameController : public Engine::Behaviour {
public:
    static constexpr const char* kArtworkKeyFormat = "Artwork_{}_{}";
    static constexpr float kInfoFadeDelay = 0.2f;
    static constexpr float kInfoFadeSeconds = 0.2f;

    Engine::Ref<Engine::Image> artworkImage;
    Engine::Ref<Engine::Text> dateTextAsName, artworkNameText, artworkInfoText;
    Engine::Ref<Engine::CanvasGroup> canvasGroupArtworkInfo;
    Engine::Ref<Engine::Button> previousButton, nextButton;
    std::string artworkNameString;
    std::string artworkInfoString;

    // The artwork's text is looked up under "Artwork_{year}_{month}" of the month's date; a
    // text without its three lines keeps what it has and logs the failure.
    void Init(const std::string& artworkSprite, Engine::DateTime collectedArtsDate, const std::string& collectedArtName,
              bool isFirst, bool isLast, std::function<void()> goToPreviousPanel, std::function<void()> goToNextPanel);
    // Fades the name and description out, sets them and fades them back in (when its page is
    // the one in view).
    void UpdateArtworkInfo();

private:
    Engine::Sequence info_;
};

// Makes a detail page (hidden texts, empty picture) under `parent`.
ProfileArtworkFrameController* CreateProfileArtworkFrame(Engine::GameObject* parent, const char* name);

}  // namespace DailyPuzzle
