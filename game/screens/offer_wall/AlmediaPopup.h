#pragma once
// The offer-wall popup: explains the offer, shows the three rewards and carries the link
// button and the how-it-works button. Its close button shows only after a delay (so more
// players read the offer through) and its reward rows come in one after another. Each opening
// reports one impression with the surface its opener set.

#include "engine/core/EngineFwd.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/navigation/PopupScreenBase.h"

#include <vector>

namespace Lexora::Almedia::UI {

class AlmediaPopup : public PopupScreenBase {
public:
    Engine::Ref<Engine::Button> _linkButton;
    Engine::Ref<Engine::Button> _infoButton;
    float _closeButtonDelay = 3.0f;
    float _closeButtonFadeDuration = 0.3f;
    Engine::Ref<Engine::CanvasGroup> _closeButtonGroup;  // may stay empty
    std::vector<Engine::Ref<Engine::GameObject>> _sequentialObjects;
    float _stepDelay = 0.35f;
    float _stepDuration = 0.3f;
    Engine::Ref<Engine::Text> _titleText, _subtitleText, _descriptionText, _reward1Text, _reward2Text, _reward3Text,
        _linkButtonText;

    // Times the popup has initialised since the start of the run.
    static int OpenCount();

    Engine::Task<void> InitMenu() override;
    Engine::Task<void> CloseScreen() override;

    void OnLinkClicked();
    void OnInfoClicked();

    // Builds the popup's content and registers it under its screen id.
    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;

private:
    Engine::Routine CloseButtonReveal();
    Engine::Routine SequentialReveal();
    void SetTexts();

    Engine::Coroutine _revealRoutine, _closeButtonRoutine;
    std::vector<Engine::Tween> revealTweens_;
};

}  // namespace Lexora::Almedia::UI
