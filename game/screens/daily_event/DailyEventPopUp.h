#pragma once
// The daily event's pop-up: it explains the event, shows today's name, the countdown or the
// lock, the next gift's contents and the day's slider. Each opening fills the slider from the
// count shown at the last close to the current total; at the threshold it opens the generic
// gift box with the current step's gift. The gift is granted at its collect with the chain's
// advance (the next step, the counts back to 0) in the same grant, so a quit or a close in the
// middle neither loses the gift nor pays it twice; a threshold reached but not yet paid (the
// pop-up closed before the box opened) pays at the next opening. Closing stores the count seen.

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/grants/Grants.h"
#include "game/events/common/LiveEventPopUpBase.h"
#include "game/events/daily_event/DailyEventGift.h"

#include <string>

namespace DailyEvent {

// The pop-up's slider: the gathered share of the current threshold, with "{0}/{1}".
class DailyEventSliderController : public Engine::Behaviour {
public:
    static constexpr float kFillSeconds = 1.0f;

    Engine::Ref<Engine::Image> sliderImage;
    int sliderEndCount = 1;
    float SliderValue = 0;
    Engine::Ref<Engine::Text> collectableCountInFillAreaText;
    Engine::Ref<Engine::Text> collectableCountText;
    Engine::Ref<Engine::RectTransform> giftBoxRectTransform;

    void Init();
    Engine::Task<void> AnimateSlider(int from, int to);
    void SetSliderAfterGiftGranted();
    float GetSliderValue(int totalCollectableCount) const;

private:
    void Show(float value, int count);
};

class DailyEventPopUp : public LiveEvents::LiveEventPopUpBase {
public:
    static constexpr const char* kGrantKind = "daily_event_gift";
    static constexpr int kGiftWaitMs = 1000;
    static constexpr int kAfterGrantWaitMs = 700;

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> coinCountText;
    Engine::Ref<Engine::RectTransform> CoinCountBGImage;
    Engine::Ref<Engine::CanvasGroup> CoinCountCanvasGroup;
    Engine::Ref<Engine::Button> giftButton;
    Engine::Ref<DailyEventSliderController> dailyEventSliderController;

    static Engine::Event<>& PopUpClosed();

    Engine::Task<void> InitMenu() override;
    void InitPlayButton();
    void InitInfoTexts();
    void InitSliderArea();
    void InitTitleText();
    void InitGiftButton();
    void OnStateChanged(LiveEvents::LiveEventState state);
    void OnTimeCounting(const std::string& remainingTime);
    // The next gift's lines: count and sprite per item above 0.
    static std::string GiftLines(const DailyEventGift& gift);
    void AnimateGiftNextGift();
    // The inner panel alone hidden or shown again (nothing in the game calls them).
    void HideInnerScreen();
    void ShowInnerScreen();
    // The grant of the current step's gift, paid now: its contents and the chain's advance.
    static Lexora::Grant GiftGrant();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    Engine::Task<void> AnimateSlider() override;
    Engine::Task<void> AfterClose() override;

private:
    static Engine::Task<void> OpenGiftsToClaim(Engine::Ref<DailyEventPopUp> self, int opening);
    static Engine::Task<void> PreviewGift(Engine::Ref<DailyEventPopUp> self);

    Engine::EventToken stateToken_;
    Engine::EventToken timeToken_;
};

}  // namespace DailyEvent
