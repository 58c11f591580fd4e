#pragma once
// Two small screens over the board. The gameplay settings panel opens from the gear on the
// gameplay screen: it toggles sound and music (through the settings screen, which owns them)
// and its home button leaves the level. The game-over screen is a plain panel with an OK
// button, shown over the home screen once every level the game holds has been played.

#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/screens/SlidingCard.h"

namespace ScreenManager {

class GameplaySettingsScreenManager : public SingletonBehaviour<GameplaySettingsScreenManager> {
public:
    static constexpr float kToggleFadeSeconds = 0.3f;
    static constexpr float kOffOpacity = 0.6f;
    static constexpr float kPanelSeconds = 0.25f;

    Engine::Ref<Engine::CanvasGroup> panelGroup;  // the panel and the area around it
    Engine::Ref<Engine::RectTransform> panel;
    Engine::Ref<Engine::Image> musicButtonBgImage, soundButtonBgImage, musicButtonIconImage, soundButtonIconImage;
    Engine::Ref<Engine::Button> homeButton, soundButton, musicButton;
    Engine::Ref<Engine::Button> settingsButton;  // the gear on the gameplay screen
    Engine::Ref<Engine::Button> closeButton, closeButtonWholePanel;

    void OnOpen();
    void OnClose();
    void OnHomeButtonClicked();
    void OnClickSoundButton();
    void OnClickMusicButton();
    // Both toggles show the current settings.
    void InitButtons();

    bool IsOpen() const { return open_; }

protected:
    void Awake() override;
    void Update() override;

private:
    // The board while the screen is up.
    Manager::InputHold boardHold_{"gameplay settings"};
    void Show(bool shown);
    void RefreshSound();
    void RefreshMusic();

    bool open_ = false;
};

class GameOverScreenManager : public SingletonBehaviour<GameOverScreenManager> {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::RectTransform> innerPanel;
    Engine::Ref<Engine::Button> okButton;

    // Shows the screen after `delay` seconds.
    void OpenScreen(float delay);
    void CloseScreen();

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine OpenRoutine(float delay);
    Engine::Routine CloseRoutine();

    SlidingCard card_;
};

// The gear, the panel (hidden) and the manager on `object`; the game-over screen likewise.
void AddGameplaySettingsScreenManager(Engine::GameObject* object);
void AddGameOverScreenManager(Engine::GameObject* object);

}  // namespace ScreenManager
