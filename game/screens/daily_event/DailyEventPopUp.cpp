/*
 * Shows the daily event, animates the day's count toward the current threshold and pays the gift
 * once it is reached. InitMenu draws the count stored at the last close; AnimateSlider builds on
 * that, fills up to the current total and, at the threshold, goes on to OpenGiftsToClaim.
 * GiftGrant ties the payment to the chain's next step, and AfterClose stores the total for the
 * next opening. The pop-up may close or reopen while a coroutine waits, so they check a Ref, and
 * the paying ones the opening's number too, before touching it again.
 */
#include "game/screens/daily_event/DailyEventPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/system/CultureInfo.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/telemetry/analytics/FirebaseEventKeys.h"

#include <fmt/format.h>

#include <algorithm>

namespace DailyEvent {
namespace {

Engine::WorldLocal<Engine::Event<>> s_popUpClosed;

using LiveEvents::LiveEventState;
using Storage = DailyEventLocalInfoController;

DailyEventController* Controller() { return DailyEventController::instance().Get(); }
LiveEventState State() {
    DailyEventController* c = Controller();
    // Without a controller the state reads as DontShow, in which the slider isn't filled and no
    // gift is paid.
    return c ? c->state : LiveEventState::DontShow;
}
int Total() {
    DailyEventController* c = Controller();
    return c ? c->TotalCollectableCount : Storage::GetCollectableCount();
}

void SetShown(Engine::Text* text, bool shown) {
    if (text) text->gameObject()->SetActive(shown);
}

}  // namespace

// --- the slider ---

void DailyEventSliderController::Show(float value, int count) {
    SliderValue = value;
    if (Engine::Image* fill = sliderImage.Get()) fill->fillAmount = value;
    if (Engine::Text* both = collectableCountInFillAreaText.Get()) both->SetText(fmt::format("{0}/{1}", count, sliderEndCount));
    if (Engine::Text* alone = collectableCountText.Get()) alone->SetText(std::to_string(count));
}

float DailyEventSliderController::GetSliderValue(int totalCollectableCount) const {
    // With a threshold of 20, a count of 12 gives 0.6 and one of 25 is held at 1. The threshold is
    // raised to at least 1 so that 0 can't become the divisor.
    return std::clamp(static_cast<float>(totalCollectableCount) / static_cast<float>(std::max(1, sliderEndCount)), 0.0f, 1.0f);
}

void DailyEventSliderController::Init() {
    sliderEndCount = DailyEventController::GetGiftCountThreshold();
    // Starts from the count seen at the last close rather than the current total, which leaves the
    // difference for AnimateSlider to play.
    const int shown = Storage::GetCollectableCountWhenOpened();
    Show(GetSliderValue(shown), std::clamp(shown, 0, sliderEndCount));
}

Engine::Task<void> DailyEventSliderController::AnimateSlider(int from, int to) {
    Engine::Ref<DailyEventSliderController> self(this);
    // Measures against the sliderEndCount that Init or SetSliderAfterGiftGranted stored, so one of
    // them has to run first. With an end count of 20, going from 5 to 12 moves the fill from 0.25
    // to 0.6.
    const float start = GetSliderValue(from);
    const float end = GetSliderValue(to);
    SliderValue = start;
    // Equal shares have nothing to play, not even the sound. Counts past the threshold end here
    // too: 22 and 25 of 20 both give 1.
    if (start == end) co_return;
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx("SFX_UI_Seri5_Bar_Fill");
    if (Engine::Image* fill = sliderImage.Get()) (void)Engine::TweenFillAmount(fill, end, kFillSeconds);
    const int first = std::clamp(from, 0, sliderEndCount);
    const int last = std::clamp(to, 0, sliderEndCount);
    Engine::Tween count = Engine::Tween::Virtual(static_cast<float>(first), static_cast<float>(last), kFillSeconds, [self](float v) {
        if (DailyEventSliderController* slider = self.Get()) {
            // The cast cuts the fraction off, so on the way up a number appears only once the
            // tween has reached it: 7.9 still shows 7.
            const int shown = static_cast<int>(v);
            if (Engine::Text* both = slider->collectableCountInFillAreaText.Get())
                both->SetText(fmt::format("{0}/{1}", shown, slider->sliderEndCount));
            if (Engine::Text* alone = slider->collectableCountText.Get()) alone->SetText(std::to_string(shown));
        }
    });
    count.SetLink(this);
    co_await Engine::AwaitCompletion(count);
    if (self) self->SliderValue = end;
}

void DailyEventSliderController::SetSliderAfterGiftGranted() {
    sliderEndCount = DailyEventController::GetGiftCountThreshold();
    // Jumps to the current total without a tween. The controller's total has to be up to date by
    // now; OpenGiftsToClaim refreshes it before calling this.
    const int total = Total();
    Show(GetSliderValue(total), std::clamp(total, 0, sliderEndCount));
}

// --- the pop-up ---

Engine::Event<>& DailyEventPopUp::PopUpClosed() { return *s_popUpClosed; }

void DailyEventPopUp::Awake() {
    LiveEventPopUpBase::Awake();
    if (Engine::Button* gift = giftButton.Get()) {
        gift->onClick.AddListener(Engine::Action::Bind(this, &DailyEventPopUp::AnimateGiftNextGift));
    }
}

void DailyEventPopUp::OnEnable() {
    const LiveEventState state = State();
    // Both handlers hold a bare this, so they must not outlive the tokens that OnDisable resets.
    stateToken_ = DailyEventController::StateChanged().Subscribe([this](LiveEventState s) { OnStateChanged(s); });
    // The countdown is followed only if the event is in None or Playing when the pop-up is
    // enabled; OnTimeCounting writes a text for just these two.
    if (state == LiveEventState::None || state == LiveEventState::Playing) {
        timeToken_ = DailyEventController::TimeCounting().Subscribe([this](const std::string& text) { OnTimeCounting(text); });
    }
}

void DailyEventPopUp::OnDisable() {
    stateToken_.Reset();
    timeToken_.Reset();
}

Engine::Task<void> DailyEventPopUp::InitMenu() {
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(true);
    InitPlayButton();
    DailyEventController* c = Controller();
    InitTimeCounter(State(), c ? c->GetRemainingTime() : std::string());
    InitInfoTexts();
    InitSliderArea();
    InitTitleText();
    InitGiftButton();
    co_return;
}

void DailyEventPopUp::InitPlayButton() {
    const LiveEventState state = State();
    DailyEventController* c = Controller();
    // In Played the close buttons go away here, and AnimateSlider brings them back when there is
    // nothing to fill.
    if (state == LiveEventState::Played) SetCloseButtonsShown(false);
    if (!ShowSharedPlayLabel(state, c ? c->GetRemainingTime() : std::string(), DailyEventController::StartLevel() + 1,
                             Storage::GetCollectableCount() > 0)) {
        if (Engine::Button* play = playButton.Get()) play->gameObject()->SetActive(false);
        return;
    }
    ShowPlayButton(true);
}

void DailyEventPopUp::InitInfoTexts() {
    const LiveEventState state = State();
    Engine::Text* info = infoText.Get();
    Engine::Text* tutorial = popUpInfoTutorialText.Get();
    if (state == LiveEventState::None || state == LiveEventState::Locked) {
        ShowTutorialInfo("daily_event_info");
        return;
    }
    SetShown(tutorial, false);
    if (!info) return;
    if (state == LiveEventState::Played) {
        SetShown(info, true);
        ShowLine(info, "daily_event_info");
    } else if (state == LiveEventState::Playing) {
        SetShown(info, true);
        const bool keepGoing = DailyEventController::GetGiftCountThreshold() > 1;
        ShowLine(info, keepGoing ? "daily_event_info_keep_going" : "daily_event_info");
    }
}

void DailyEventPopUp::InitSliderArea() {
    const LiveEventState state = State();
    Engine::GameObject* container = GiftSliderContainer.Get();
    if (state == LiveEventState::Playing || state == LiveEventState::Played) {
        if (container) container->SetActive(true);
        if (DailyEventSliderController* slider = dailyEventSliderController.Get()) slider->Init();
    } else if (state == LiveEventState::None || state == LiveEventState::Locked) {
        if (container) container->SetActive(false);
    }
}

void DailyEventPopUp::InitTitleText() {
    Engine::Text* title = titleText.Get();
    if (!title) return;
    // The weekday is taken once and captured, so a language switch after midnight still names the
    // day on which the title was set.
    const int weekday = LiveEvents::LiveEventCalendar::WeekdayIndex(LiveEvents::LiveEventClock::LocalNow());
    // The day's name is read in the culture of the language shown, so a switch renames it too.
    ShowLine(title, "daily_event_title", [weekday](const std::string& text) {
        std::string day;
        if (Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get()) {
            const Engine::CultureInfo& culture = texts->GetCultureInfo();
            day = culture.ToUpper(culture.DayName(weekday));
        }
        return FormatLine(text, day);
    });
}

std::string DailyEventPopUp::GiftLines(const DailyEventGift& gift) {
    std::string lines;
    const std::pair<int, const char*> items[] = {
        {gift.CoinCount, "coin"}, {gift.BulbCount, "bulb"}, {gift.HammerCount, "hammer"}, {gift.ParachuteCount, "parachute"}};
    for (const auto& [count, sprite] : items) {
        // Items at 0 are left out: 50 coins, no bulbs and 2 hammers give two lines, coins first.
        // Each line ends in a break, the last one too.
        if (count > 0) lines += std::to_string(count) + "<sprite name=" + sprite + ">\n";
    }
    return lines;
}

void DailyEventPopUp::InitGiftButton() {
    if (Engine::RectTransform* bubble = CoinCountBGImage.Get()) {
        // A tween still running would write over the values set below, so it is killed first.
        // PreviewGift relies on them to grow the bubble from 0.
        Engine::TweenManager::Kill(bubble);
        bubble->localRotationZ = 0;
        bubble->localScale = {0, 0, 0};
    }
    if (Engine::CanvasGroup* group = CoinCountCanvasGroup.Get()) group->alpha = 0;
    if (Engine::Text* lines = coinCountText.Get()) lines->SetText(GiftLines(DailyEventController::GetGiftCountByGiftCountThreshold()));
}

void DailyEventPopUp::HideInnerScreen() {
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(false);
}

void DailyEventPopUp::ShowInnerScreen() {
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(true);
}

// Passes a Ref, not this, since the forgotten task runs on by itself and the pop-up may be gone
// before it ends.
void DailyEventPopUp::AnimateGiftNextGift() { Engine::Tasks::Forget(PreviewGift(Engine::Ref<DailyEventPopUp>(this))); }

Engine::Task<void> DailyEventPopUp::PreviewGift(Engine::Ref<DailyEventPopUp> self) {
    self->InitGiftButton();
    // The button stays off until the preview's last step, so a second tap can't start another one
    // over it.
    if (Engine::Button* gift = self->giftButton.Get()) gift->SetInteractable(false);
    co_await Engine::Tasks::Delay(100);
    if (!self) co_return;
    Engine::RectTransform* bubble = self->CoinCountBGImage.Get();
    if (Engine::CanvasGroup* group = self->CoinCountCanvasGroup.Get()) (void)Engine::TweenFade(group, 1, 0.2f);
    if (bubble) {
        Engine::Tween grow = Engine::TweenScale(bubble, 1.0f, 0.25f).SetEase(Engine::Ease::OutBack);
        co_await Engine::AwaitCompletion(grow);
        if (!self) co_return;
        Engine::ShakeSettings shake;
        shake.vibrato = 5;
        shake.randomness = 90;
        Engine::Tween wobble = Engine::ShakeRotation(bubble, 1.0f, 8.0f, shake);
        co_await Engine::AwaitCompletion(wobble);
        if (!self) co_return;
        bubble->localRotationZ = 0;
    }
    co_await Engine::Tasks::Delay(1500);
    if (!self) co_return;
    // The pointer is fetched anew because the bubble may have gone during the wait.
    if ((bubble = self->CoinCountBGImage.Get())) (void)Engine::TweenScale(bubble, 0.0f, 0.25f);
    if (Engine::CanvasGroup* group = self->CoinCountCanvasGroup.Get()) (void)Engine::TweenFade(group, 0, 0.2f);
    if (Engine::Button* gift = self->giftButton.Get()) gift->SetInteractable(true);
}

void DailyEventPopUp::OnStateChanged(LiveEventState state) {
    if (state == LiveEventState::DontShow && IsShown()) Engine::Tasks::Forget(CloseScreen());
}

void DailyEventPopUp::OnTimeCounting(const std::string& remainingTime) {
    // The state is read at each tick, so if None turns into Playing while the pop-up is open, the
    // time moves from the play button's lock label to the time text.
    const LiveEventState state = State();
    if (state == LiveEventState::None) {
        ShowPlain(playButtonText.Get(), kLockPrefix + WithoutLongFormatMarker(remainingTime));
    } else if (state == LiveEventState::Playing) {
        ShowPlain(timeText.Get(), remainingTime);
    }
}

Lexora::Grant DailyEventPopUp::GiftGrant() {
    // Named after the stored event day whose chain it advances, not the clock's day: a game
    // resumed overnight still pays that day's steps.
    const std::string day = Storage::GetSavedDayId();
    int step = Storage::GetGiftCountThreshold();
    // The chain's last threshold leads to itself and holds for the rest of the day: each gift
    // from there on takes the next number that no gift of the day has taken yet (the grant
    // that pays one also empties the count toward the next, so none is met twice).
    if (DailyEventController::GetGiftCountThreshold(step) == step)
        while (Lexora::Grants::IsGranted(Lexora::Grants::Id(kGrantKind, day, step))) ++step;
    // With 40 leading to itself, and 40 and 41 already granted for the day, the gift is named by
    // 42. Only this local step counts up; the stored threshold doesn't move with it.
    Lexora::Grant grant(Lexora::Grants::Id(kGrantKind, day, step));
    // The callback reads the threshold when it runs, not when the grant is built. It stores the
    // threshold just reached as the chain's step and empties both counts, so gathering starts
    // again from 0.
    grant.Also([] {
        Storage::SetGiftCountThreshold(DailyEventController::GetGiftCountThreshold());
        Storage::SetCollectableCount(0);
        Storage::SetCollectableCountWhenOpened(0);
    });
    return grant;
}

Engine::Task<void> DailyEventPopUp::AnimateSlider() {
    Engine::Ref<DailyEventPopUp> self(this);
    // The opening's number is noted here and compared after each wait: a different one means the
    // pop-up was opened again, and this run must not act on the new opening.
    const int opening = Openings();
    const LiveEventState state = State();
    const int from = Storage::GetCollectableCountWhenOpened();
    const int to = Total();
    Engine::Log::Info(fmt::format(fmt::runtime(kOpenedCountsLog), from, to));
    const bool running = state == LiveEventState::Playing || state == LiveEventState::Played;
    // With 5 seen, 12 gathered and a threshold of 10, the bar fills, the wait runs and the gift
    // box opens. With 12 seen and 12 gathered, after a close that came before the gift was paid,
    // the fill is skipped but the box still opens.
    if (from < to && running) {
        BlockInput();
        if (DailyEventSliderController* slider = dailyEventSliderController.Get()) co_await slider->AnimateSlider(from, to);
        if (!self || self->Openings() != opening) co_return;
    } else if (state == LiveEventState::Played) {
        SetCloseButtonsShown(true);
    }
    if (!running || to < DailyEventController::GetGiftCountThreshold()) {
        // The fill above may have blocked input, so this early way out has to release it.
        UnBlockInput();
        co_return;
    }
    BlockInput();
    co_await Engine::Tasks::Delay(kGiftWaitMs);
    if (!self || self->Openings() != opening) co_return;
    co_await OpenGiftsToClaim(self, opening);
}

Engine::Task<void> DailyEventPopUp::OpenGiftsToClaim(Engine::Ref<DailyEventPopUp> self, int opening) {
    self->UnBlockInput();
    const DailyEventGift gift = DailyEventController::GetGiftCountByGiftCountThreshold();
    GenericGiftBoxScreenManager* screen = GenericGiftBoxScreenManager::instance().Get();
    DailyEventSliderController* sliderView = self->dailyEventSliderController.Get();
    const GiftContents contents{gift.CoinCount, gift.BulbCount, gift.HammerCount, gift.ParachuteCount};
    // Captures the screen and a copy of the contents but not the pop-up, so the box's amounts stay
    // the same when the chain moves on.
    const OpenGiftBox open = [screen, contents](Engine::Rect from, std::function<void()> granted) {
        return screen->OpenScreen(0, contents.coins, contents.bulbs, contents.hammers, contents.parachutes, from, std::move(granted),
                                  FirebaseEventKeys::c_dailyevent_gift);
    };
    Engine::Task<void> collected =
        HandOutGift(screen, GiftGrant(), contents, sliderView ? sliderView->giftBoxRectTransform.Get() : nullptr, open);
    co_await collected;
    // The total is refreshed before the pop-up is checked, because the stored count may have been
    // emptied even if the pop-up has closed meanwhile.
    if (DailyEventController* c = Controller()) c->SetTotalCollectableCount();
    DailyEventPopUp* popUp = self.Get();
    if (!popUp || popUp->Openings() != opening) co_return;
    popUp->BlockInput();
    popUp->InitInfoTexts();
    if (DailyEventSliderController* slider = popUp->dailyEventSliderController.Get()) slider->SetSliderAfterGiftGranted();
    popUp->InitGiftButton();
    co_await Engine::Tasks::Delay(kAfterGrantWaitMs);
    if ((popUp = self.Get()) && popUp->Openings() == opening) popUp->UnBlockInput();
}

Engine::Task<void> DailyEventPopUp::AfterClose() {
    // Becomes the next opening's starting count, and is stored before the event so that listeners
    // already find it. A gift still unpaid isn't lost by this: AnimateSlider tests the total
    // against the threshold even with nothing left to fill.
    Storage::SetCollectableCountWhenOpened(Total());
    Engine::Event<>& closed = PopUpClosed();
    if (closed.Count() > 0) closed.Invoke();
    co_return;
}

}  // namespace DailyEvent
