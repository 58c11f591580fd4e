#pragma once
// The offer wall's how-it-works overlay: opened above the popup from its info button, by
// itself over the first level-end popup, or from the developer options. Made on first use
// under the main canvas and kept; opened at most once at a time. It has its own back action
// and never touches the shared close callback of the popups, so the popup below keeps its own.

#include "engine/core/EngineFwd.h"
#include "game/core/navigation/PopupScreenBase.h"

namespace Lexora::Almedia::UI {

class AlmediaInfoPopup : public PopupScreenBase {
public:
    static constexpr const char* PREFAB_RESOURCE = "AlmediaInfoPopUp";
    static constexpr const char* kMissingLog = "[Almedia] AlmediaInfoPopUp prefab missing from Resources.";

    Engine::Ref<Engine::Text> _titleText, _step1Text, _step2Text, _bottomText, _tapToContinueText;

    // Makes the overlay when there is none and opens it without waiting.
    static void ShowOverlay();
    static AlmediaInfoPopup* Overlay();
    static void ResetStatics();

    Engine::Task<void> InitMenu() override;
    // Opens as ShowOverlay does; `onClose` is ignored.
    Engine::Task<bool> OpenScreen(Engine::Action onClose) override;
    Engine::Task<void> CloseScreen() override;
    bool IsOpen() const;

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

private:
    Engine::Task<void> Open();
    bool closing_ = false;
};

}  // namespace Lexora::Almedia::UI
