/*
 * Runs the weekly event's popup: it fills the texts and slider from the controller's state and the
 * stored counts, then plays the progress gained since the popup last closed. OpenScreen waits for
 * the base class to open, then AnimateSlider runs the bar from the stored "when opened" count to
 * the controller's total. If that total reaches the goal and the avatar is stored as collected,
 * the grant panel plays its photo scene and the popup closes itself. CloseScreen then stores the
 * total as the new starting count, so the same progress does not play twice. Input is held for the
 * whole animation, so every path that leaves it with the popup alive has to release the hold.
 */
#include "game/screens/avatar_event/AvatarEventPopUp.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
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
#include "game/core/data/AvatarSO.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/MinuteHand.h"
#include "game/events/common/LiveEventClock.h"
#include "game/screens/avatar_event/AvatarEventButton.h"
#include "game/screens/common/PopupParts.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/home/HomeButtons.h"

#include <fmt/format.h>

#include <algorithm>

namespace AvatarEvent {
namespace {

using Engine::GameObject;
using LiveEvents::LiveEventState;
using Storage = AvatarEventLocalInfoController;

// Serves as the starting picture of the built images and as the answer of AvatarSpriteOf when the
// catalogue has nothing usable.
constexpr const char* kFallbackAvatar = "AvatarEvent/butterfly.svg";

// Without a localization manager the key itself is returned, so a label shows its key rather than
// staying empty.
std::string Localized(const std::string& key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : key;
}

AvatarEventController* Event() { return AvatarEventController::instance().Get(); }
// A missing controller reads as DontShow, so callers can switch on the state without a null check
// of their own.
LiveEventState State() {
    AvatarEventController* event = Event();
    return event ? event->state : LiveEventState::DontShow;
}

}  // namespace

// --- the slider ---

float AvatarEventSliderController::GetSliderValue(int total) const {
    // A goal of zero or less counts as reached, which also keeps the division below away from
    // zero.
    if (sliderEndCount <= 0) return 1.0f;
    // With a goal of 60, a total of 45 gives 0.75, and a total of 75 is cut to 1.
    return std::clamp(static_cast<float>(total) / static_cast<float>(sliderEndCount), 0.0f, 1.0f);
}

// The fill comes separately from the count so that the animation can move the bar smoothly while
// the number steps in whole units.
void AvatarEventSliderController::Show(int count, float fill) {
    if (Engine::Image* bar = sliderImage.Get()) bar->fillAmount = fill;
    // The count is cut to the goal, so 75 of 60 reads "60/60". The inner max keeps the upper bound
    // from dropping below the lower one, which std::clamp does not allow.
    const int shown = std::clamp(count, 0, std::max(sliderEndCount, 0));
    if (Engine::Text* t = collectableCountInFillAreaText.Get()) t->SetText(fmt::format("{}/{}", shown, sliderEndCount));
    if (Engine::Text* t = collectableCountText.Get()) t->SetText(std::to_string(shown));
}

// Starts from the count stored at the last close, not from the current total; AnimateSliderAsync
// later covers the distance between the two.
void AvatarEventSliderController::Init() {
    sliderEndCount = AvatarEventController::GoalCount();
    const int n = Storage::GetCollectableCountWhenOpened();
    SliderValue = GetSliderValue(n);
    Show(n, SliderValue);
}

// Moves the bar and both numbers together over one second. The goal is read again because it sets
// the scale of both ends.
Engine::Task<void> AvatarEventSliderController::AnimateSliderAsync(int from, int to) {
    sliderEndCount = AvatarEventController::GoalCount();
    SliderValue = GetSliderValue(from);
    const float end = GetSliderValue(to);
    // Nothing moves when both ends give the same fraction, for example 60 to 75 with a goal of 60.
    // This also returns early for a goal of zero or less, where both ends are 1, before the clamps
    // below would get a negative upper bound.
    if (SliderValue == end) co_return;
    const int a = std::clamp(from, 0, sliderEndCount);
    const int b = std::clamp(to, 0, sliderEndCount);
    Engine::Ref<AvatarEventSliderController> self(this);
    const float start = SliderValue;
    // Adding 0.5 before the cast rounds a rising count to the nearest unit: from 10 to 13 at t =
    // 0.5 it is 10 + int(2.0) = 12. The handle is looked up on every step because the slider may
    // be gone by then.
    Engine::Tween fill = Engine::Tween::Virtual(0, 1, 1.0f, [self, start, end, a, b](float t) {
        if (auto* s = self.Get()) s->Show(a + static_cast<int>(static_cast<float>(b - a) * t + 0.5f), start + (end - start) * t);
    }).SetLink(this);
    co_await Engine::AwaitCompletion(fill);
    if (self) Show(b, end);  // the last step lands on the end exactly
}

// --- the grant panel ---

std::string AvatarGrantPanelController::AvatarSpriteOf(int index) {
    // An entry with the right index but an empty sprite is passed over, and the search goes on to
    // the fallback if no other entry matches.
    for (const AvatarSprite& avatar : AvatarSO::Catalogue().CollectedAvatars)
        if (avatar.Index == index && !avatar.Sprite.empty()) return avatar.Sprite;
    return kFallbackAvatar;
}

// Puts the scene's parts back to their starting pose, so the grant can play again on the same
// panel. The alpha of the panel itself is left alone; AnimateGrantAvatar fades it.
void AvatarGrantPanelController::Init() {
    AvatarEventController* event = Event();
    const int index = event ? event->GetCollectedAvatarIndex() : 0;
    Engine::Log::InfoF("{}", index);
    const std::string sprite = AvatarSpriteOf(index);
    if (Engine::CanvasGroup* c = photoCameraCanvasGroup.Get()) c->alpha = 0;
    if (Engine::Image* flash = photoCameraFlash.Get()) flash->color.a = 0;
    if (Engine::RectTransform* frame = photoFrame.Get()) {
        // The frame starts high and squashed to 0.34 of its height. The animation later slides it
        // down to -60 and then unfolds it to full height at 40.
        frame->SetAnchoredPosition({0, 120});
        frame->localScale = {1, 0.34f, 1};
        frame->gameObject()->SetActive(false);
    }
    if (Engine::Image* photo = photoAvatarImage.Get()) {
        photo->sprite = sprite;
        photo->color.a = 0;
    }
    for (Engine::Text* t : {newAvatarText.Get(), newAvatarDateText.Get()})
        if (t) t->SetText("");
    if (Engine::RectTransform* moving = movingAvatar.Get()) {
        moving->gameObject()->SetActive(false);
        if (auto* image = moving->gameObject()->GetComponent<Engine::Image>()) image->sprite = sprite;
    }
}

// Plays the photo scene step by step. After the waits the handle is tested before members or child
// pointers are used again, since the panel can be destroyed while the coroutine is suspended.
// Delays run in real time.
Engine::Task<void> AvatarGrantPanelController::AnimateGrantAvatar() {
    Engine::Ref<AvatarGrantPanelController> self(this);
    co_await Engine::Tasks::EndOfFrame();
    if (!self) co_return;
    // The pose is reset after the end of the frame and before the panel fades in, so leftovers of
    // an earlier run are not seen.
    Init();
    Engine::CanvasGroup* panel = panelCanvasGroup.Get();
    // The exception reaches the catch in AnimateSlider, which releases the input and closes the
    // popup.
    if (!panel) throw std::runtime_error("the grant panel has no canvas group");
    panel->blocksRaycasts = true;
    co_await Engine::AwaitCompletion(Engine::TweenFade(panel, 1, 0.25f).SetLink(this));
    co_await Engine::Tasks::Delay(50, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (Engine::CanvasGroup* camera = photoCameraCanvasGroup.Get()) co_await Engine::AwaitCompletion(Engine::TweenFade(camera, 1, 0.25f).SetLink(this));
    co_await Engine::Tasks::Delay(400, Engine::DelayType::Realtime);
    if (!self) co_return;
    // Two yoyo loops of 0.05 s take the flash up and back to transparent in 0.1 s. It is not
    // awaited and ends well inside the 350 ms wait that follows.
    if (Engine::Image* flash = photoCameraFlash.Get()) Engine::TweenFade(flash, 1, 0.05f).SetLoops(2, Engine::LoopType::Yoyo).SetLink(this);
    co_await Engine::Tasks::Delay(350, Engine::DelayType::Realtime);
    if (!self) co_return;
    Engine::RectTransform* frame = photoFrame.Get();
    if (frame) {
        frame->gameObject()->SetActive(true);
        co_await Engine::AwaitCompletion(Engine::TweenAnchorPosY(frame, -60, 0.65f).SetEase(Engine::Ease::OutQuad).SetLink(this));
        if (!self) co_return;
    }
    // The camera's fade is not awaited: the frame starts to unfold 100 ms later, while the camera
    // is still fading out.
    if (Engine::CanvasGroup* camera = photoCameraCanvasGroup.Get()) Engine::TweenFade(camera, 0, 0.25f).SetLink(this);
    co_await Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (frame) {
        // Unfolding and rising run side by side for 0.5 s; the 750 ms wait covers both and leaves
        // a short rest before the avatar appears.
        Engine::TweenScaleY(frame, 1, 0.5f).SetEase(Engine::Ease::OutQuart).SetLink(this);
        Engine::TweenAnchorPosY(frame, 40, 0.5f).SetEase(Engine::Ease::OutBack).SetLink(this);
    }
    co_await Engine::Tasks::Delay(750, Engine::DelayType::Realtime);
    if (!self) co_return;
    // The fade takes 0.75 s but the wait is 500 ms, so the texts begin to type while the avatar is
    // still appearing.
    if (Engine::Image* photo = photoAvatarImage.Get()) Engine::TweenFade(photo, 1, 0.75f).SetLink(this);
    co_await Engine::Tasks::Delay(500, Engine::DelayType::Realtime);
    if (!self) co_return;
    if (Engine::Text* t = newAvatarText.Get()) {
        t->SetText(Localized("new_avatar"));
        Engine::TweenTypewriter(t, 0.5f).SetLink(this);
    }
    if (Engine::Text* t = newAvatarDateText.Get()) {
        // The date is today's local date in the short pattern of the event calendar's culture, so
        // its format follows that culture.
        const Engine::CultureInfo& culture = LiveEvents::LiveEventCalendar::Culture();
        t->SetText(LiveEvents::LiveEventClock::LocalNow().ToString(culture.ShortDatePattern(), culture));
        Engine::TweenTypewriter(t, 0.5f).SetLink(this);
    }
    co_await Engine::Tasks::Delay(1000, Engine::DelayType::Realtime);
    if (!self) co_return;
    // The avatar leaves the photo for the profile button.
    Engine::GameObject* profileObject = GameObject::Find("ProfileButton");
    // A profile button that is not found costs nothing but the bounce at the end; the flight still
    // plays.
    auto* profile = profileObject ? profileObject->GetComponent<Booster::ProfileButton>() : nullptr;
    if (Engine::RectTransform* moving = movingAvatar.Get()) {
        moving->gameObject()->SetActive(true);
        // The flying avatar starts at the height where the frame came to rest, and the frame is
        // hidden in the same step, so one replaces the other.
        moving->SetAnchoredPosition({0, 40});
        moving->localScale = {1, 1, 1};
        if (frame) frame->gameObject()->SetActive(false);
        // The target is a fixed anchored position and is not computed from the profile button, so
        // a change to the layout has to be matched here.
        Engine::Vector2 target{-420, 260};
        co_await Engine::AwaitCompletion(Engine::TweenAnchorPos(moving, target, 0.65f).SetEase(Engine::Ease::InOutSine).SetLink(this));
        if (!self) co_return;
        Engine::TweenScale(moving, 0.4f, 0.25f).SetLink(this);
        // Matches the 0.25 s shrink above, so the bounce comes as the avatar reaches its small
        // size.
        co_await Engine::Tasks::Delay(250, Engine::DelayType::Realtime);
        if (!self) co_return;
        if (profile) profile->Bounce();
        moving->gameObject()->SetActive(false);
    }
    co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
    if (!self) co_return;
    co_await Engine::AwaitCompletion(Engine::TweenFade(panel, 0, 0.25f).SetLink(this));
    // Taps are let through again after the fade has ended. When a step throws, this line is not
    // reached and AnimateSlider clears the panel instead.
    if (self) panel->blocksRaycasts = false;
}

// --- the popup ---

std::function<void()>& AvatarEventPopUp::GrantStepForTests() {
    // The function is empty until a test assigns one through the returned reference; AnimateSlider
    // checks for that before calling it.
    static std::function<void()> step;
    return step;
}

void AvatarEventPopUp::Awake() {
    PopupScreenBase::Awake();
    if (Engine::Button* b = playButton.Get()) b->onClick.AddListener(Engine::Action::Bind(this, &AvatarEventPopUp::OnClickPlayButton));
}

void AvatarEventPopUp::OnEnable() {
    Engine::Ref<AvatarEventPopUp> self(this);
    stateToken_ = AvatarEventController::StateChanged().Subscribe([self](LiveEventState state) {
        if (auto* p = self.Get()) p->OnStateChanged(state);
    });
    // The time texts are subscribed to for the two states that display them, and the choice is
    // made once, on enabling. The state subscription above does not depend on the state.
    const LiveEventState state = State();
    if (state == LiveEventState::None || state == LiveEventState::Playing)
        timeToken_ = AvatarEventController::TimeCounting().Subscribe([self](const std::string& text) {
            if (auto* p = self.Get()) p->OnTimeCounting(text);
        });
}

void AvatarEventPopUp::OnDisable() {
    ClockPopup::OnDisable();
    // Empty tokens replace the ones taken in OnEnable; the time token may already be empty if the
    // popup was enabled in another state.
    stateToken_ = {};
    timeToken_ = {};
}

void AvatarEventPopUp::OnStateChanged(LiveEventState state) {
    // The other state changes leave the open popup as it is. The closing task is not awaited,
    // because an event handler cannot wait for it.
    if (state == LiveEventState::DontShow && IsShown()) Engine::Tasks::Forget(CloseScreen());
}

void AvatarEventPopUp::OnTimeCounting(const std::string& text) {
    // The state is read again on each tick, since it may have changed after the subscription. The
    // same text means an opening date in None, shown behind a lock on the button, and the time
    // left in Playing, shown on the clock.
    const LiveEventState state = State();
    if (state == LiveEventState::None) {
        if (Engine::Text* t = playButtonText.Get()) t->SetText(kLockPrefix + AvatarEventButton::ShortOpeningText(text));
    } else if (state == LiveEventState::Playing) {
        if (Engine::Text* t = timeText.Get()) t->SetText(text);
    }
}

void AvatarEventPopUp::OnClickPlayButton() {
    // Switched off before the close begins, so a second tap cannot start another one;
    // InitPlayButton switches it on again. Whatever its caption says, the button does nothing but
    // close the popup.
    if (Engine::Button* b = playButton.Get()) b->SetInteractable(false);
    Engine::Tasks::Forget(CloseScreen());
}

void AvatarEventPopUp::ShowCloseButtons(bool shown) {
    for (Engine::Button* b : {closeButton.Get(), outerCloseButton.Get()})
        if (b) b->gameObject()->SetActive(shown);
}

Engine::Task<void> AvatarEventPopUp::InitMenu() {
    co_await PopupScreenBase::InitMenu();
    // AnimateSlider hides this panel before the photo scene and does not bring it back, so a popup
    // opened again has to do it here.
    if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(true);
    if (Engine::Image* picture = avatarImage.Get())
        picture->sprite = AvatarGrantPanelController::AvatarSpriteOf(
            AvatarEventController::AvatarIndexOfWeek(Storage::CurrentWeekOfYear()));
    InitPlayButton();
    InitTimeCounter();
    InitInfoTexts();
    InitSliderArea();
}

void AvatarEventPopUp::InitPlayButton() {
    AvatarEventController* event = Event();
    const LiveEventState state = State();
    Engine::Button* play = playButton.Get();
    Engine::Text* label = playButtonText.Get();
    // Without a play button the close buttons are left untouched as well, because the switch below
    // sets both.
    if (!play) return;
    play->gameObject()->SetActive(true);
    play->SetInteractable(true);
    switch (state) {
        case LiveEventState::None:
            ShowCloseButtons(true);
            if (label && event) label->SetText(kLockPrefix + AvatarEventButton::ShortOpeningText(event->GetRemainingTime()));
            break;
        case LiveEventState::Played:
            // A finished week hides the close buttons until AnimateSlider has ended and shows them
            // again; after a grant the popup closes by itself instead.
            ShowCloseButtons(false);
            if (label) label->SetText(Localized("continue_button"));
            break;
        case LiveEventState::Playing:
            ShowCloseButtons(true);
            // The caption depends on the week's current count: "start" at zero, "continue" from
            // the first collectable on.
            if (label) label->SetText(Localized(Storage::GetCollectableCount() > 0 ? "continue_button" : "start_button"));
            break;
        case LiveEventState::Locked:
            ShowCloseButtons(true);
            // The number shown is one above StartLevel(), so a value of 9 reads as 10.
            if (label)
                label->SetText(Engine::Strings::Replace(Localized("reach_level_xx"), "{0}", std::to_string(AvatarEventController::StartLevel() + 1)));
            break;
        default:
            // In the remaining states there is nothing to play, but the close buttons stay so the
            // popup can be left.
            ShowCloseButtons(true);
            play->gameObject()->SetActive(false);
            break;
    }
}

void AvatarEventPopUp::InitTimeCounter() {
    // The clock is stopped first because an earlier opening may have started it; it ticks again
    // below in Playing alone.
    StopClock();
    Engine::Text* time = timeText.Get();
    const LiveEventState state = State();
    std::string text;
    if (state == LiveEventState::None || state == LiveEventState::Locked) text = Localized("new");
    if (state == LiveEventState::Played) text = Localized("finished");
    if (state == LiveEventState::Playing) {
        // Fills the label at once, so it is not blank until the first TimeCounting text arrives.
        if (AvatarEventController* event = Event()) text = event->GetRemainingTime();
        TickClock();
    }
    if (time) time->SetText(text);
}

void AvatarEventPopUp::InitInfoTexts() {
    const LiveEventState state = State();
    Engine::Text* info = infoText.Get();
    Engine::Text* tutorial = popUpInfoTutorialText.Get();
    // Both texts are reset before the switch, so nothing from an earlier state survives when the
    // menu is set up again.
    if (tutorial) tutorial->gameObject()->SetActive(false);
    if (info) info->SetText("");
    switch (state) {
        case LiveEventState::None:
        case LiveEventState::Locked:
            if (tutorial) {
                tutorial->gameObject()->SetActive(true);
                // The translation may hold a line break as the two characters backslash and n,
                // which are turned into a real one here.
                tutorial->SetText(Engine::Strings::Replace(Localized("locked_avatar_event_info_tutorial_text"), "\\n", "\n"));
            }
            break;
        case LiveEventState::Played: {
            const int goal = AvatarEventController::GoalCount();
            // With a goal of 60, a week that ended on 45 gets the text that names the goal, and
            // one that ended on 60 or more gets the other.
            std::string text = Storage::GetCollectableCount() < goal
                                   ? Engine::Strings::Replace(Localized("avatar_event_info_played2"), "{0}", std::to_string(goal))
                                   : Localized("avatar_event_info_played1");
            if (info) info->SetText(Engine::Strings::Replace(text, "\\n", "\n"));
            break;
        }
        case LiveEventState::Playing:
            if (info) info->SetText(Engine::Strings::Replace(Localized("avatar_event_info"), "{0}", std::to_string(AvatarEventController::GoalCount())));
            break;
        default:
            break;
    }
}

void AvatarEventPopUp::InitSliderArea() {
    const LiveEventState state = State();
    const bool shown = state == LiveEventState::Played || state == LiveEventState::Playing;
    // The container is switched on before the slider is set up, and hidden in the states that have
    // no progress to show.
    if (Engine::GameObject* container = GiftSliderContainer.Get()) container->SetActive(shown);
    if (shown)
        if (AvatarEventSliderController* slider = sliderController.Get()) slider->Init();
}

void AvatarEventPopUp::BlockInput() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->BlockInput(inputHold_);
}

void AvatarEventPopUp::UnBlockInput() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) {
        ui->UnBlockInput(inputHold_);
    } else {
        // With the UI manager gone, the hold is let go directly, so IsInputHeld does not go on
        // reporting a hold nobody can release.
        inputHold_.ReleaseAll();
    }
}

Engine::Task<bool> AvatarEventPopUp::OpenScreen(Engine::Action onClose) {
    Engine::Ref<AvatarEventPopUp> self(this);
    const bool opened = co_await PopupScreenBase::OpenScreen(std::move(onClose));
    // A popup that did not open plays no animation, so the stored starting count is not touched.
    if (!self || !opened) co_return opened;
    co_await Engine::Tasks::Delay(100, Engine::DelayType::Realtime);
    if (!self) co_return opened;
    co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
    if (!self) co_return opened;
    // The slider and the grant are awaited, so the caller's task ends after them and not when the
    // popup appears.
    co_await AnimateSlider();
    co_return opened;
}

Engine::Task<void> AvatarEventPopUp::AnimateSlider() {
    Engine::Ref<AvatarEventPopUp> self(this);
    AvatarEventController* event = Event();
    if (!event) co_return;
    // The animation covers what was gained since the last close: a stored 45 and a total of 62
    // with a goal of 60 fill the bar from 45 to 60 and can lead on to the grant.
    const int from = Storage::GetCollectableCountWhenOpened();
    const int total = event->TotalCollectableCount;
    Engine::Log::InfoF(kSliderLog, from, total);
    const LiveEventState state = State();
    // Nothing new to show, so the input is never held; a finished week just gets back the close
    // buttons that InitPlayButton hid.
    if (from >= total) {
        if (state == LiveEventState::Played) ShowCloseButtons(true);
        co_return;
    }
    BlockInput();
    // A coroutine may not use co_await inside a catch block, so the failure is noted here and the
    // popup is closed after the block.
    bool failed = false;
    try {
        if (AvatarEventSliderController* slider = sliderController.Get()) co_await slider->AnimateSliderAsync(from, total);
        if (!self) co_return;
        // The commit that reached the goal granted the avatar; the panel shows it.
        if (total >= AvatarEventController::GoalCount() && Storage::IsAvatarCollected(event->GetCollectedAvatarIndex())) {
            if (Engine::RectTransform* panel = innerPanel.Get()) panel->gameObject()->SetActive(false);
            co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
            if (!self) co_return;
            if (const auto& step = GrantStepForTests()) step();
            if (AvatarGrantPanelController* grant = grantPanel.Get()) co_await grant->AnimateGrantAvatar();
            if (!self) co_return;
            // This path returns past the release further down; AfterGiftGrantedAsync gives the
            // input back itself.
            co_await AfterGiftGrantedAsync();
            co_return;
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF(kGrantFailedLog, e.what());
        failed = true;
    }
    if (!self) co_return;
    UnBlockInput();
    if (failed) {
        // Nothing is left holding the input, and the popup does not stay half-way.
        if (AvatarGrantPanelController* grant = grantPanel.Get())
            if (Engine::CanvasGroup* panel = grant->panelCanvasGroup.Get()) {
                // AnimateGrantAvatar clears these two at its very end, so a throw midway could
                // leave the panel visible and catching the taps.
                panel->alpha = 0;
                panel->blocksRaycasts = false;
            }
        // Closing also stores the total while the controller exists, so the failed scene is not
        // tried again at the next opening.
        co_await CloseScreen();
        co_return;
    }
    if (state == LiveEventState::Played) ShowCloseButtons(true);
}

Engine::Task<void> AvatarEventPopUp::AfterGiftGrantedAsync() {
    Engine::Ref<AvatarEventPopUp> self(this);
    co_await Engine::Tasks::EndOfFrame();
    if (!self) co_return;
    co_await Engine::Tasks::Delay(300, Engine::DelayType::Realtime);
    if (!self) co_return;
    // The input is released before the close, so the hold does not depend on how the closing goes.
    UnBlockInput();
    co_await CloseScreen();
}

Engine::Task<void> AvatarEventPopUp::CloseScreen() {
    // The play button, a state change and the end of the grant can all ask for a close; a call on
    // a popup that is not shown stores nothing and sends no event.
    if (!IsShown()) co_return;
    Engine::Ref<AvatarEventPopUp> self(this);
    co_await PopupScreenBase::CloseScreen();
    // From here on no member is used, so these steps also work if the popup was destroyed while
    // closing. The count is stored before PopUpClosed is sent, so its listeners read the new
    // value.
    if (AvatarEventController* event = Event()) Storage::SetCollectableCountWhenOpened(event->TotalCollectableCount);
    (void)self;
    AvatarEventController::PopUpClosed().Invoke();
}

// --- content ---

GameObject* AvatarEventPopUp::BuildContent(GameObject* parent) {
    // Builds the object tree first and connects the components to it at the end. The labels start
    // empty because the Init methods fill them according to the state.
    GameObject* root = Popups::MakeRoot(Manager::MenuType::AvatarEventPopUp, parent);
    GameObject* panel = Popups::MakeCard(root, {880, 1120});
    Popups::AddTitle(panel, 700, 60, "avatar_event_title");
    const Popups::Clock clock = Popups::AddClock(panel, -190);

    GameObject* frame = Home::Anchored("AvatarFrame", panel, {0.5f, 1}, {0.5f, 1}, {300, 300}, {0, -400});
    auto* frameImage = frame->AddComponent<Engine::Image>();
    frameImage->sprite = Home::Art::Round;
    frameImage->color = Home::Palette::SecondaryButton;
    auto* avatar = Home::Stretched("Avatar", frame, {30, 30}, {-30, -30})->AddComponent<Engine::Image>();
    avatar->sprite = kFallbackAvatar;

    Engine::Text* info = Home::AddLabel(Home::Anchored("Info", panel, {0.5f, 1}, {0.5f, 1}, {760, 170}, {0, -650}), "", 38, Home::Palette::Muted);
    Engine::Text* tutorial =
        Home::AddLabel(Home::Anchored("Tutorial", panel, {0.5f, 1}, {0.5f, 1}, {760, 200}, {0, -680}), "", 38, Home::Palette::Muted);

    GameObject* sliderArea = Home::Anchored("GiftSliderContainer", panel, {0.5f, 0}, {0.5f, 0}, {700, 70}, {0, 300});
    auto* sliderBack = sliderArea->AddComponent<Engine::Image>();
    sliderBack->sprite = Home::Art::Pill;
    sliderBack->color = {0.36f, 0.33f, 0.62f, 0.35f};
    GameObject* fill = Home::Stretched("Fill", sliderArea, {6, 6}, {-6, -6});
    auto* fillImage = fill->AddComponent<Engine::Image>();
    fillImage->color = Home::Palette::RowSelected;
    // A horizontally filled image is what lets the slider's Show move the bar through fillAmount
    // alone, without resizing it.
    fillImage->type = Engine::Image::Type::Filled;
    fillImage->fillMethod = Engine::Image::FillMethod::Horizontal;
    fillImage->fillAmount = 0;
    Engine::Text* fillText = Home::AddLabel(Home::Stretched("Count", sliderArea, {0, 0}, {0, 0}), "", 36, Home::Palette::TextOnDark);
    GameObject* countBadge = Home::Anchored("Collected", sliderArea, {1, 0.5f}, {1, 0.5f}, {90, 90}, {20, 0});
    auto* countImage = countBadge->AddComponent<Engine::Image>();
    countImage->sprite = kFallbackAvatar;
    Engine::Text* countText = Home::AddLabel(Home::Anchored("Text", countBadge, {0.5f, 0}, {0.5f, 0}, {90, 40}, {0, -14}), "", 30,
                                             Home::Palette::TextOnLight);
    auto* slider = sliderArea->AddComponent<AvatarEventSliderController>();
    slider->sliderImage = fillImage;
    slider->collectableCountInFillAreaText = fillText;
    slider->collectableCountText = countText;

    const Popups::CaptionedButton play = Popups::AddCaptionedButton("PlayButton", panel, 120, 46);
    Engine::Button* closeButton = Home::AddCloseButton(panel);

    // The grant: a camera takes the avatar's photo over the whole screen.
    GameObject* grantObject = Home::Stretched("GrantPanel", root, {0, 0}, {0, 0});
    // The grant hangs from the root and not from the card, because AnimateSlider deactivates the
    // inner panel before the scene starts and would take a child along.
    auto* grantGroup = grantObject->AddComponent<Engine::CanvasGroup>();
    grantGroup->alpha = 0;
    // Invisible and open to taps until the grant begins; otherwise this full-screen panel would
    // cover the popup's buttons.
    grantGroup->blocksRaycasts = false;
    GameObject* camera = Home::Anchored("PhotoCamera", grantObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {520, 520}, {0, 360});
    auto* cameraGroup = camera->AddComponent<Engine::CanvasGroup>();
    camera->AddComponent<Engine::Image>()->sprite = "AvatarEvent/camera.svg";
    auto* flash = Home::Stretched("Flash", camera, {0, 0}, {0, 0})->AddComponent<Engine::Image>();
    flash->sprite = Home::Art::Round;
    flash->color = {1, 1, 1, 0};
    GameObject* photo = Home::Anchored("PhotoFrame", grantObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {460, 560}, {0, 120});
    auto* photoBack = photo->AddComponent<Engine::Image>();
    photoBack->sprite = Home::Art::Panel;
    photoBack->color = Home::Palette::Row;
    auto* photoAvatar = Home::Anchored("PhotoAvatar", photo, {0.5f, 1}, {0.5f, 1}, {338, 338}, {0, -200})->AddComponent<Engine::Image>();
    Engine::Text* caption = Home::AddLabel(Home::Anchored("NewAvatar", photo, {0.5f, 0}, {0.5f, 0}, {420, 70}, {0, 110}), "", 44,
                                           Home::Palette::TextOnLight);
    Engine::Text* date = Home::AddLabel(Home::Anchored("Date", photo, {0.5f, 0}, {0.5f, 0}, {420, 50}, {0, 50}), "", 32, Home::Palette::Muted);
    GameObject* moving = Home::Anchored("MovingAvatar", grantObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {338, 338}, {0, 40});
    moving->AddComponent<Engine::Image>()->sprite = kFallbackAvatar;
    auto* grant = grantObject->AddComponent<AvatarGrantPanelController>();
    grant->panelCanvasGroup = grantGroup;
    grant->photoCameraCanvasGroup = cameraGroup;
    grant->photoCameraFlash = flash;
    grant->photoFrame = Home::RectOf(photo);
    grant->photoAvatarImage = photoAvatar;
    grant->newAvatarText = caption;
    grant->newAvatarDateText = date;
    grant->movingAvatar = Home::RectOf(moving);

    // The helper receives the card and the close button; the fields particular to this popup are
    // connected one by one below, and the methods skip most references that are unset.
    auto* popup = Popups::AddPopup<AvatarEventPopUp>(root, Manager::MenuType::AvatarEventPopUp, panel, closeButton);
    popup->playButton = play.button;
    popup->playButtonText = play.caption;
    popup->infoText = info;
    popup->popUpInfoTutorialText = tutorial;
    popup->GiftSliderContainer = sliderArea;
    popup->minuteHand = clock.minuteHand;
    popup->timeText = clock.time;
    popup->avatarImage = avatar;
    popup->sliderController = slider;
    popup->grantPanel = grant;
    return root;
}

// The menu type has to be the one BuildContent gives to the root and the popup.
void AvatarEventPopUp::RegisterContent() { Popups::Register(Manager::MenuType::AvatarEventPopUp, &AvatarEventPopUp::BuildContent); }

}  // namespace AvatarEvent
