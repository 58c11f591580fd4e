#pragma once
// The buttons around the screens, as far as the navigation and the screen frameworks need
// them: the coin and diamond shop buttons of the top bar, and the level end's buttons with
// the dictionary button. The buttons themselves come with the home screen; until then this
// keeps their state and raises the level end's two events, whose handlers hide or show the
// level-end buttons.

#include "engine/core/Event.h"
#include "game/core/startup/SingletonBehaviour.h"

namespace ScreenManager {

class ButtonsScreenManager : public SingletonBehaviour<ButtonsScreenManager> {
public:
    static constexpr const char* kHidingLevelEndButtonsLog = "hiding LevelEndScreenButtons";
    static constexpr const char* kHandlerErrorLog = "ShowMainScreenButtons()-->{}";

    // Class-wide: the handlers hide, or show, the level-end buttons.
    static Engine::Event<>& LevelEndScreenButtonsHided();
    static Engine::Event<>& LevelEndScreenButtonsShowed();

    // The coin and diamond buttons stop, or start again, reacting to taps.
    void DisableShopButtons();
    void EnableShopButtons();
    // The coin and diamond buttons are hidden, or shown again.
    void HideShopButtons();
    void ShowShopButtons();
    // Raises LevelEndScreenButtonsHided, then hides the dictionary button.
    void HideLevelEndButtons();
    // Shows the dictionary button, then raises LevelEndScreenButtonsShowed.
    void ShowLevelEndButtons();

    bool AreShopButtonsEnabled() const { return shopButtonsEnabled_; }
    bool AreShopButtonsShown() const { return shopButtonsShown_; }
    bool IsDictionaryButtonShown() const { return dictionaryButtonShown_; }

private:
    static void RaiseSafely(Engine::Event<>& event);

    bool shopButtonsEnabled_ = true;
    bool shopButtonsShown_ = true;
    bool dictionaryButtonShown_ = false;
};

}  // namespace ScreenManager
