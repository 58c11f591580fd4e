/*
 * Drives the daily-task button on the home screen and at the level end: its label, badge, sideways
 * slide and the collectable that flies into it. What it shows and how a tap is answered follow
 * from the event state read afresh from DailyTaskController. At the level end, ShowEventButton
 * brings the button in locked against taps, AnimateEventButton plays the collectable, and
 * OnEnableEventButton unlocks it. SetEventData closes that sequence by refreshing the button, and
 * isDataSetForThisLevel records that it has run.
 */
#include "game/screens/daily_tasks/DailyTaskButton.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/EventButtonPositionHelper.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/screens/daily_tasks/DailyTaskArt.h"

#include <fmt/format.h>

#include <random>

namespace DailyTask {
namespace {

Engine::WorldLocal<Engine::Ref<DailyTaskButton>> s_current;

// A missing controller reads as None, so callers can compare states without a null check of their
// own.
LiveEventState State() {
    DailyTaskController* controller = DailyTaskController::instance().Get();
    return controller ? controller->state : LiveEventState::None;
}

int StartLevel() { return Lexora::FirebaseRemoteConfigController::daily_task_start_level().Value(); }

// Without a localization manager the key itself is shown in place of the text.
std::string Localized(const char* key) {
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    return texts ? texts->GetLocalizedValue(key) : std::string(key);
}

Engine::Action LevelEndPopupClosed() {
    return Engine::Action::Named(LevelEndScreenController::instance().Get(), "OnPopupClosed", [] {
        // The queue is looked up again when the popup closes, since it may have gone by then.
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) queue->OnPopupClosed();
    });
}

}  // namespace

DailyTaskButton* DailyTaskButton::Current() { return s_current->Get(); }

// True in every state except Playing.
bool DailyTaskButton::BreakLevelEnd() { return State() != LiveEventState::Playing; }

bool DailyTaskButton::ShownAtHome() {
    const LiveEventState state = State();
    return state != LiveEventState::None && state != LiveEventState::Locked && state != LiveEventState::DontShow;
}

void DailyTaskButton::Awake() { *s_current = Engine::Ref<DailyTaskButton>(this); }

void DailyTaskButton::OnDestroy() {
    // A newer button may have registered itself already; clearing without this test would drop the
    // newer one.
    if (s_current->Get() == this) *s_current = {};
}

void DailyTaskButton::Start() {
    if (Engine::Button* button = mainScreenButton.Get()) {
        // Clearing first leaves exactly one click handler, whatever was attached before.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Engine::Action::Bind(this, &DailyTaskButton::OnClickButton));
    }
    if (Engine::Text* badge = redCircleText.Get()) badge->SetText("!");
    ResetCollectableAnimationElements();
    if (Engine::Text* warning = WarningText.Get()) warning->color.a = 0;
    // Out of sight until the home screen or the level end shows its buttons.
    if (EventButtonPositionHelper* helper = eventButtonPositionHelper.Get()) transform()->SetPosition(helper->HidingPosition());
}

void DailyTaskButton::OnEnable() {
    // The handler captures this, so the subscription must not outlive the enabled button;
    // OnDisable drops the token to end it.
    timeCounting_ = DailyTaskController::TimeCounting().Subscribe([this](const std::string& text) { UpdateCountdownText(text); });
}

void DailyTaskButton::OnDisable() { timeCounting_ = {}; }

void DailyTaskButton::OnClickButton() {
    const LiveEventState state = State();
    if (state == LiveEventState::Locked) {
        HandleLockedStatus();
    } else if (state == LiveEventState::Playing) {
        if (LayoutScreenManager* screens = LayoutScreenManager::instance().Get())
            Engine::Tasks::Forget(screens->OpenScreen(Manager::MenuType::DailyTaskScreen));
    } else {
        Engine::Log::Info(fmt::format(fmt::runtime(kNothingToDoLog), LiveEvents::ToString(state)));
    }
}

void DailyTaskButton::HandleLockedStatus() {
    Engine::Text* warning = WarningText.Get();
    if (!warning) return;
    // A second tap during the warning restarts it: the old fade is stopped, or two fades would
    // write the same alpha.
    if (warningFade_.IsActive()) warningFade_.Kill();
    // The configured level is one below the number players see: a value of 9 is shown as 10. The
    // locked label adds the same one.
    warning->SetText(Art::Numbered(Localized(kReachLevelKey), StartLevel() + 1));
    warning->color = {1, 1, 1, 0};
    auto* rect = static_cast<Engine::RectTransform*>(warning->transform());
    Engine::TweenAnchorPosY(rect, rect->rect().height, 0.5f).SetEase(Engine::Ease::OutExpo).SetLink(warning);
    Engine::Ref<Engine::RectTransform> rectRef(rect);
    // Two yoyo loops of 0.5 seconds fade the text in and back out, one second in all. The rise
    // takes only the first half, and the text returns to its starting place once it is invisible.
    warningFade_ = Engine::TweenFade(warning, 1, 0.5f).SetEase(Engine::Ease::OutExpo).SetLoops(2, Engine::LoopType::Yoyo).SetLink(warning);
    warningFade_.OnComplete([rectRef] {
        if (Engine::RectTransform* r = rectRef.Get()) r->SetAnchoredPosition({0, 0});
    });
}

void DailyTaskButton::ResetAllItems() {
    if (Engine::Image* badge = redCircleImage.Get()) badge->gameObject()->SetActive(false);
}

// One or more new steps show the badge with their number; zero steps, or no controller, hide it.
void DailyTaskButton::HandleNewProgress() {
    DailyTaskController* controller = DailyTaskController::instance().Get();
    const int steps = controller ? controller->GetDailyMainTaskNewProgress() : 0;
    Engine::Image* badge = redCircleImage.Get();
    if (!badge) return;
    badge->gameObject()->SetActive(steps >= 1);
    if (steps >= 1)
        if (Engine::Text* text = redCircleText.Get()) text->SetText(std::to_string(steps));
}

void DailyTaskButton::UpdateButtonAppearance() {
    // The badge is hidden first, and only Playing can bring it back, so no count is left over from
    // an earlier state. States other than Locked and Playing keep the previous time text.
    ResetAllItems();
    const LiveEventState state = State();
    Engine::Text* time = timeText.Get();
    if (state == LiveEventState::Locked) {
        if (time) time->SetText(fmt::format(fmt::runtime(kLockedFormat), Localized(kLevelKey), StartLevel() + 1));
    } else if (state == LiveEventState::Playing) {
        HandleNewProgress();
        DailyTaskController* controller = DailyTaskController::instance().Get();
        if (time && controller) time->SetText(controller->GetRemainingTime());
    }
}

void DailyTaskButton::UpdateCountdownText(const std::string& remainingTime) {
    // Ticks outside Playing are ignored, otherwise the countdown would overwrite the locked label.
    if (State() != LiveEventState::Playing) return;
    if (Engine::Text* time = timeText.Get()) time->SetText(remainingTime);
}

void DailyTaskButton::ResetCollectableAnimationElements() {
    for (const auto& mark : eventButtonCollectables) {
        if (Engine::Image* image = mark.Get()) {
            // The tween must stop before the reset, or it would scale or move the mark again on
            // its next update.
            Engine::TweenManager::Kill(image->transform());
            image->transform()->localScale = {0, 0, 0};
            image->transform()->localPosition = {0, 0, 0};
        }
    }
}

void DailyTaskButton::MoveTo(bool shown, float seconds) {
    EventButtonPositionHelper* helper = eventButtonPositionHelper.Get();
    if (!helper) return;
    // Along x only: the button keeps its slot's height, so it lands right when home's side
    // column moves the slot while it slides.
    Engine::Tween move = Engine::TweenMoveX(transform(), (shown ? helper->ShowingPosition() : helper->HidingPosition()).x, seconds);
    if (!shown) move.SetEase(Engine::Ease::OutCubic);
    move.SetLink(gameObject());
}

// Accepts every state that ShownAtHome does, while Show accepts only Playing. The position is read
// after the waits, when the slot's activation has had time to start, and the Ref is checked
// because the button may be destroyed meanwhile.
Engine::Task<void> DailyTaskButton::ShowOnMainScreen() {
    Engine::Ref<DailyTaskButton> self(this);
    if (!ShownAtHome()) co_return;
    UpdateButtonAppearance();
    if (EventButtonPositionHelper* helper = eventButtonPositionHelper.Get(); helper && !helper->isActive) {
        Engine::Tasks::Forget(helper->Activate());
        co_await Engine::Tasks::EndOfFrame();
    }
    co_await Engine::Tasks::Delay(250);
    co_await Engine::Tasks::EndOfFrame();
    if (DailyTaskButton* button = self.Get()) button->MoveTo(true, kShowSeconds);
}

void DailyTaskButton::Show() {
    Engine::Log::Info(fmt::format(fmt::runtime(kShowLog), LiveEvents::ToString(State())));
    if (State() != LiveEventState::Playing) return;
    UpdateButtonAppearance();
    if (EventButtonPositionHelper* helper = eventButtonPositionHelper.Get(); helper && !helper->isActive)
        Engine::Tasks::Forget(helper->Activate());
    MoveTo(true, kShowSeconds);
}

// Slides out in any state, so a button shown earlier can still leave after the event has stopped
// running.
void DailyTaskButton::Hide() { MoveTo(false, kHideSeconds); }

Engine::Sequence DailyTaskButton::ShowEventButton() {
    Engine::Sequence sequence = Engine::Sequence::Create();
    // An empty sequence is returned instead of a null one, so the caller can use the result in the
    // same way in every state.
    if (State() != LiveEventState::Playing) return sequence;
    if (EventButtonPositionHelper* helper = eventButtonPositionHelper.Get(); helper && !helper->isActive)
        Engine::Tasks::Forget(helper->Activate());
    ResetCollectableAnimationElements();
    UpdateButtonAppearance();
    // Taps stay off during the level end's animation until OnEnableEventButton turns them on
    // again.
    if (Engine::Button* button = mainScreenButton.Get()) button->SetInteractable(false);
    if (EventButtonPositionHelper* helper = eventButtonPositionHelper.Get())
        sequence.Append(Engine::TweenMoveX(transform(), helper->ShowingPosition().x, kShowSeconds).SetLink(gameObject()));
    return sequence;
}

Engine::Sequence DailyTaskButton::AnimateEventButton() {
    levelEndSequence = Engine::Sequence::Create();
    // Built paused, so nothing plays until the caller starts it or places it in a sequence of its
    // own.
    levelEndSequence.Pause();
    // The finished sequence stays alive, and ShowOnLevelEndScreenFast therefore has to kill it
    // explicitly.
    levelEndSequence.SetAutoKill(false);
    // A new level end begins here, which allows OnEnableEventButton to run SetEventData again if
    // the animation does not get to it.
    isDataSetForThisLevel = false;
    // With a mark and an icon the steps last 0.25 + 0.3 + 0.2 + 0.4 + 0.1 + 0.3 = 1.55 seconds;
    // the shrink to 0.4 runs alongside the drop and adds nothing. With no marks only the first
    // 0.25 seconds remain.
    levelEndSequence.AppendInterval(0.25f);
    if (!eventButtonCollectables.empty()) {
        static thread_local std::mt19937 random(std::random_device{}());
        // Both bounds are inclusive: three marks give 0 to 2. The empty check above matters,
        // because size() - 1 would wrap around to a huge number.
        const size_t pick = std::uniform_int_distribution<size_t>(0, eventButtonCollectables.size() - 1)(random);
        if (Engine::Image* mark = eventButtonCollectables[pick].Get()) {
            Engine::Transform* t = mark->transform();
            // The mark pops above the button, then drops into the icon.
            levelEndSequence.AppendCallback([ref = Engine::Ref<Engine::Image>(mark)] {
                if (Engine::Image* m = ref.Get()) m->transform()->localPosition = {0, 190, 0};
            });
            levelEndSequence.Append(Engine::TweenScale(t, 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).SetLink(mark));
            levelEndSequence.AppendInterval(0.2f);
            levelEndSequence.Append(Engine::TweenLocalMove(t, {0, 0, 0}, 0.4f).SetEase(Engine::Ease::InQuad).SetLink(mark));
            levelEndSequence.Join(Engine::TweenScale(t, 0.4f, 0.4f).SetLink(mark));
            levelEndSequence.Append(Engine::TweenScale(t, 0.0f, 0.1f).SetLink(mark));
            if (Engine::Image* icon = eventButtonIcon.Get())
                levelEndSequence.Append(Engine::PunchScale(icon->transform(), {0.2f, 0.2f, 0}, 0.3f).SetLink(icon));
        }
    }
    Engine::Ref<DailyTaskButton> self(this);
    // The normal way to the end of the fly-in; the Ref covers a button destroyed before the
    // sequence completes.
    levelEndSequence.OnComplete([self] {
        if (DailyTaskButton* button = self.Get()) button->SetEventData();
    });
    levelEndSequence.SetLink(gameObject());
    return levelEndSequence;
}

void DailyTaskButton::OnEnableEventButton() {
    if (Engine::Button* button = mainScreenButton.Get()) button->SetInteractable(true);
    // A tap to continue completes the level end's animation without its callbacks: the end of
    // the fly-in is then taken from here, once per level end.
    if (!isDataSetForThisLevel) SetEventData();
}

void DailyTaskButton::ShowOnLevelEndScreenFast() {
    // Inside the level end's animation only that animation may be completed.
    if (levelEndSequence.IsActive() && !levelEndSequence.IsNested()) {
        levelEndSequence.Complete(false);
        // Needed after Complete because auto-kill is off for this sequence.
        levelEndSequence.Kill();
    }
    SetEventData();
    UpdateButtonAppearance();
}

// Puts the marks away before refreshing the label and badge, so the button looks the same whether
// the animation ran to its end or was cut short.
void DailyTaskButton::SetEventData() {
    Engine::Log::Info(fmt::format(fmt::runtime(kSetEventDataLog), isDataSetForThisLevel));
    ResetCollectableAnimationElements();
    UpdateButtonAppearance();
    // The first level end while the tasks run queues the screen, once per installation.
    if (DailyTaskLocalInfoController::GetFirstTimeJoinPopupLevel()) {
        // The flag is stored before the popup is queued, so a later call finds it already used and
        // does not queue the screen twice.
        DailyTaskLocalInfoController::SetFirstTimeJoinPopupLevel();
        if (LevelEndScreenController* queue = LevelEndScreenController::instance().Get()) {
            queue->EnqueuePopup(
                [] {
                    LayoutScreenManager* screens = LayoutScreenManager::instance().Get();
                    // The screen gets a callback that tells the queue when it closes, so that the
                    // queue learns this popup is done. Without a screen manager the popup answers
                    // false.
                    return screens ? screens->OpenScreen(Manager::MenuType::DailyTaskScreen, LevelEndPopupClosed())
                                   : Engine::Tasks::FromResult(false);
                },
                1);
        }
    }
    // Set last, and from here OnEnableEventButton skips its own call until AnimateEventButton
    // clears the flag for the next level end.
    isDataSetForThisLevel = true;
    Engine::Log::Info(kSetEventDataEndLog);
}

}  // namespace DailyTask
