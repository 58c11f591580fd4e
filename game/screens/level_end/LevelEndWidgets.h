#pragma once
// The four widgets the level-end screen reveals in order: the level-completed text, the score
// count-up, the gift-block slider with its gift bubble and the section slider. Each puts itself
// into its start state for the level just completed (Init), appears (Show), moves its value
// from before the level to after it (Animate) and jumps to the end when the player taps to
// continue. They read the in-memory counters, which still hold the values from before the level.

#include "engine/audio/AudioEngine.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "game/core/data/SectionLevelIndexInfo.h"

#include <string>

namespace ScreenManager {

// The slider label: "{0}/{1}".
std::string SliderLabel(int value, int maximum);

class LevelEndCompleteTextController : public Engine::Behaviour {
public:
    static constexpr const char* kTextKey = "level_x_completed";
    Engine::Ref<Engine::Text> text;
    std::string showSound;
    float sliderShowDuration = 0.2f;

    void Init();
    Engine::Sequence Show();
};

class LevelEndScoreController : public Engine::Behaviour {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Text> scoreText;
    Engine::Ref<Engine::GameObject> haloSlowImage;
    Engine::Ref<Engine::GameObject> haloFastImage;
    std::string countSound;
    std::string showSound;
    float sliderShowDuration = 0.2f;
    float sliderUpDuration = 0.75f;
    Engine::Sequence levelEndSequence;

    void Init();
    void InitScore();
    Engine::Sequence Show();
    Engine::Sequence Animate();
    void TapToContinue();
    // The score after the level: the one before it plus the level's own.
    static int EndScore();

private:
    Engine::SoundHandle audioSource_{};
};

// What the gift-block and the section slider share: a track filled up to the levels played of
// a block, shown with a fade and a pop, moved on by the level just completed, skipped to its end.
class LevelEndSlider : public Engine::Behaviour {
public:
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::Slider> _slider;
    Engine::Ref<Engine::Text> sliderText;
    std::string sliderUpSound;
    std::string sliderShowSound;
    float sliderShowDuration = 0.2f;
    float sliderUpDuration = 0.35f;
    Engine::Sequence levelEndSequence;

protected:
    void FillSlider(const SectionLevelIndexInfo& info);
    Engine::Sequence ShowSlider();
    Engine::Sequence AnimateSlider(const SectionLevelIndexInfo& info);
    void SkipSlider(const SectionLevelIndexInfo& info);

private:
    Engine::SoundHandle audioSource_{};
};

// The gift-block slider and, on the gift picture, the bubble that tells what the block gives.
class LevelEndGiftSlider : public LevelEndSlider {
public:
    static constexpr const char* kInfoLog = "SectionLevelIndex:{} SectionLevelCount:{} lastLevelIndexThisSection:{}";
    static constexpr const char* kReadErrorLog = "LevelEndGiftSlider gift values: {}";

    Engine::Ref<Engine::GameObject> tickImage;
    Engine::Ref<Engine::GameObject> fullGiftImage;
    Engine::Ref<Engine::GameObject> emptyGiftImage;
    Engine::Ref<Engine::Button> giftButton;
    Engine::Ref<Engine::RectTransform> giftBGImage;
    Engine::Ref<Engine::CanvasGroup> giftBGCanvasGroup;
    Engine::Ref<Engine::Text> giftText;
    SectionLevelIndexInfo giftLevelIndexInfo;

    // The gift the current block gives at its end: coins, or parachutes at the parachute level.
    struct Gift {
        int coins = 0;
        int parachutes = 0;
    };
    // Read as the level-end screen grants it (the price of a hint in coins), so the bubble
    // shows what the player gets.
    static Gift BlockGift(int lastLevelIndexOfBlock);
    // One line per gift kind with a positive count: "<n><sprite name=coin>\n".
    static std::string GiftText(const Gift& gift);

    void Init();
    void InitSlider();
    void InitInfoPopUp();
    void ResetGiftInfoPopUp();
    Engine::Sequence Show();
    Engine::Sequence Animate();
    void TapToContinue();
    void ShowGiftGranted();
    void OnClickGiftButton();

protected:
    void Start() override;

private:
    Engine::Routine GiftInfoRoutine();
};

class LevelEndSectionSlider : public LevelEndSlider {
public:
    Engine::Ref<Engine::Text> sliderName;
    Engine::Ref<Engine::Image> sectionBGImage;
    SectionLevelIndexInfo sectionLevelIndexInfo;

    void Init();
    void InitSlider();
    Engine::Sequence Show();
    Engine::Sequence Animate();
    void TapToContinue();
};

}  // namespace ScreenManager
