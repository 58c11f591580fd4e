#pragma once
// The word being formed, shown in a pill above the plate: it grows letter by letter during a
// swipe, pulses and fades when the word counts, shakes and fades when it is not a word, and
// simply vanishes when it is too short. It also plays the judgement sounds.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <array>
#include <string>

class CollectedWord : public Engine::Behaviour {
public:
    enum class Clips { FoundSmall = 0, FoundMediumAndBig = 1, AlreadyFound = 2, ExtraFound = 3, NotFound = 4 };
    static constexpr float kShakeOffset = 15;
    static constexpr float kPadding = 56;
    static constexpr float kMinWidth = 120;

    Engine::Ref<Engine::Text> collectedStringText;
    Engine::Ref<Engine::Image> CollectingBgImage;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    std::array<std::string, 5> clips{"Sounds/UI_Collect", "Sounds/SFX_UI_Seri5_Parachute_Shining",
                                     "Sounds/UI_Generic_Click", "Sounds/SFX_UI_Seri5_Bar_Fill_Number",
                                     "Sounds/UI_Swipe"};
    Engine::Sequence sequence;
    Engine::Sequence noWordSequence;

    // Makes the label (a pill with a text under a canvas group) under `parent`, centred at
    // `anchoredY` in it, `height` units tall.
    static CollectedWord* Create(Engine::GameObject* parent, float height);

    void ColorCollectingWord();
    void StartCollecting();
    void UpdateText(const std::u16string& s);
    void HideAndReset();
    void PlaySound(Clips clip);
    void AnimateFoundWord();
    void AnimateNoWord();

    std::string Shown() const;
    float Opacity() const;

protected:
    void Awake() override;
    void Start() override;

private:
    void FitBackground();
    Engine::RectTransform* Rect() const;
};
