#pragma once
// The offer wall's button on the home screen, at the right-hand side under the currency bar.
// It shows while an entry gate is open and the player has completed enough levels, follows
// the home buttons in and out, and re-evaluates when the offer-wall status or the remote
// configuration changes. A tap opens the offer-wall popup, or, for a player already linked,
// hands over to the partner directly.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Lexora::Almedia::UI {

class AlmediaMainButton : public Engine::Behaviour {
public:
    static constexpr const char* PREFAB_RESOURCE = "AlmediaMainButton";
    static constexpr const char* RIGHT_CONTAINER = "ButtonPositionContainerRight";
    static constexpr const char* kMissingLog = "[Almedia] AlmediaMainButton prefab missing from Resources; no main-menu button.";
    static constexpr float kShowTime = 0.35f;
    static constexpr float kHideTime = 0.3f;

    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::RectTransform> rectTransform;
    // Where the button stands when shown (anchored x); hidden it waits four widths further right.
    float showingX = 0;

    // Makes the button once, in the home buttons' panel.
    static void Spawn(Engine::RectTransform* buttonPanel);
    static AlmediaMainButton* Instance();
    static void ResetStatics();

    static bool IsEligible();
    bool Shown() const { return _shown; }

    void OnClick();
    void OnMainButtonsShowed();
    void OnMainButtonsHided();
    void Reevaluate();

    static Engine::GameObject* BuildContent(Engine::GameObject* parent);
    static void RegisterContent();

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();
    void Hide();
    void EnsureHidden();
    float HidingX() const;

    bool _shown = false;
    bool _menuButtonsVisible = false;
    Engine::EventToken statusToken_, configToken_;
};

}  // namespace Lexora::Almedia::UI
